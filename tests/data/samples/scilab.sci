// Damped oscillator: simulate, fit and plot.
/* Parameters come from the lab sheet;
   units are SI throughout. */
function [t, x] = oscillate(omega, zeta, tmax)
    // Solve x'' + 2*zeta*omega*x' + omega^2*x = 0
    t = linspace(0, tmax, 500)';
    wd = omega * sqrt(1 - zeta^2);
    x = exp(-zeta * omega .* t) .* cos(wd .* t);
endfunction

function r = rms_error(a, b)
    if size(a, "*") <> size(b, "*") then
        error("rms_error: sizes differ");
    end
    r = sqrt(mean((a - b).^2));
endfunction

omega = 2 * %pi * 1.5;
zeta = 0.05;
[t, x] = oscillate(omega, zeta, 4.0);

noisy = x + 0.02 * rand(x, "normal");
best = %inf;
for z = 0.01:0.01:0.2
    [tt, xx] = oscillate(omega, z, 4.0);
    e = rms_error(xx, noisy);
    if e < best then
        best = e; zbest = z;
    end
end

mprintf("best zeta = %.3f (error %g)\n", zbest, best);
ok = abs(zbest - zeta) < 1e-2 & ~isempty(t);
disp('Fit ''ok'': ' + string(ok));

select typeof(noisy)
case "constant" then
    scf(0); clf();
    plot(t, [x noisy], ..
         "LineWidth", 2);
    xtitle("Damped oscillator", "t [s]", "x");
else
    warning("unexpected type");
end
A = [1 2; 3 4]';
