## -*- texinfo -*-
## @deftypefn {} {[@var{y}, @var{k}] =} smooth_signal (@var{x}, @var{w})
## Smooth @var{x} with a moving average of width @var{w}.
## @end deftypefn

function [y, k] = smooth_signal (x, w = 5)
  if (nargin < 1)
    print_usage ();
  endif
  %{
  The window is clipped at both ends, so the first and
  last samples are averaged over fewer points.
  %}
  x = x(:)';                        % force a row vector
  n = numel (x);
  y = zeros (1, n);
  k = 0;
  for i = 1:n
    lo = max (1, i - floor (w/2));
    hi = min (n, i + floor (w/2));
    y(i) = mean (x(lo:hi));
    k += 1;
  endfor
  if (any (isnan (y)) || k != n)
    error ("smooth_signal: bad input at %d\n", find (isnan (y), 1));
  elseif (n > 1e4)
    warning ('Octave:smooth', 'long signal (%d samples)', n);
  end
endfunction

pkg load signal
t = linspace (0, 2*pi, 200);
x = sin (t) + 0.25 * randn (size (t));
[y, k] = smooth_signal (x, 9);
A = [1 2; 3 4]';
B = A .* A.' ./ 2.5e-1 + 3i;
s = struct ("name", {'a', 'b'}, "value", {0x1F, 0b101});
f = @(v) sum (v .^ 2);
printf ("%s: %g\n", "energy", f (y));
unwind_protect
  fid = fopen ('out.txt', 'w');
  fprintf (fid, '%6.3f\n', y);
unwind_protect_cleanup
  fclose (fid);
end_unwind_protect
