#include <metal_stdlib>
#include "ShaderTypes.h"
#define TILE_SIZE 16

using namespace metal;

/* Per-vertex data coming from the vertex buffer. */
struct VertexIn {
    float3 position [[attribute(0)]];
    float2 uv       [[attribute(1)]];
    half4  color    [[attribute(2)]];
};

struct VertexOut {
    float4 position [[position]];
    float2 uv;
    half4  color;
    float  pointSize [[point_size]];
};

vertex VertexOut basic_vertex(VertexIn in [[stage_in]],
                              constant Uniforms &uniforms [[buffer(1)]],
                              uint vid [[vertex_id]])
{
    VertexOut out;
    out.position = uniforms.projection * uniforms.modelView * float4(in.position, 1.0f);
    out.uv = in.uv;
    out.color = in.color * half(0.5h);
    out.pointSize = 4.0;
    return out;
}

fragment half4 textured_fragment(VertexOut in [[stage_in]],
                                 texture2d<half, access::sample> albedo [[texture(0)]],
                                 sampler linearSampler [[sampler(0)]])
{
    half4 texel = albedo.sample(linearSampler, in.uv);
    if (texel.a < 0.01h) {
        discard_fragment();
    }
    return mix(texel, in.color, half(0.25));
}

// Parallel reduction of a buffer of floats.
kernel void reduce_sum(device const float *input   [[buffer(0)]],
                       device atomic_float *result [[buffer(1)]],
                       threadgroup float *scratch  [[threadgroup(0)]],
                       uint tid  [[thread_position_in_threadgroup]],
                       uint gid  [[thread_position_in_grid]],
                       uint tgSize [[threads_per_threadgroup]])
{
    scratch[tid] = input[gid];
    threadgroup_barrier(mem_flags::mem_threadgroup);
    for (uint stride = tgSize / 2; stride > 0; stride >>= 1) {
        if (tid < stride) { scratch[tid] += scratch[tid + stride]; }
        threadgroup_barrier(mem_flags::mem_threadgroup);
    }
    if (tid == 0) { atomic_fetch_add_explicit(result, scratch[0], memory_order_relaxed); }
}
