#!/usr/bin/env julia
#= Particle simulation
   #= nested comments are allowed =#
=#
module Particles

using LinearAlgebra
import Base: show

export Particle, step!, energy

const G = 6.674e-11
const MASK = 0xff_ff

abstract type Body end

mutable struct Particle{T<:AbstractFloat} <: Body
    pos::Vector{T}
    vel::Vector{T}
    mass::T
end

Particle(m::Real) = Particle(zeros(3), zeros(3), Float64(m))

function step!(p::Particle, dt::Float64; drag = 0.01)
    p.vel .*= (1 - drag)
    p.pos .+= p.vel .* dt
    return p
end

energy(p::Particle) = 0.5 * p.mass * norm(p.vel)^2

function show(io::IO, p::Particle)
    print(io, "Particle(m=$(round(p.mass; digits=2)), |v|=$(norm(p.vel)))")
end

macro twice(ex)
    quote
        $(esc(ex)); $(esc(ex))
    end
end

end # module

using .Particles
ps = [Particles.Particle(m) for m in 1:3 if isodd(m) || m == 2]
foreach(p -> Particles.step!(p, 1e-2), ps)
total = sum(Particles.energy, ps; init = 0.0)
@assert total ≥ 0 "energy must not be negative"
name = :sim
A = [1 2; 3 4]'
chars = ('a', '\n', '\u00e9')
re = r"^\d+(\.\d+)?$"i
println("""Run $name: $(length(ps)) particles, E = $total""", 2im, 1f0, 0b101, chars)
files = `ls -la $(pwd())`
d = Dict(:a => 1, "b" => 2.5, 'c' => nothing)
