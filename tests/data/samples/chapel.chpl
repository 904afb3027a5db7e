/* Heat diffusion on a 2-D grid, distributed over all locales.
   /* Block comments nest. */ */
module Heat {
  use BlockDist, Time;
  import Math.{sqrt};

  config const n = 1_000,
               maxIter = 500,
               epsilon = 1.0e-5;
  config param debug = false;

  const Space = {0..n+1, 0..n+1};
  const Inner: subdomain(Space) = {1..n, 1..n};
  const D = Space dmapped new blockDist(Space);

  record Stats {
    var iterations: int;
    var delta: real;
  }

  proc Stats.summary(): string {
    return "%i iterations, delta %.3er".format(iterations, delta);
  }

  iter interior(ref A: [] real) ref {
    for i in Inner do yield A[i];
  }

  proc main() throws {
    var A, B: [D] real = 0.0;
    A[0, ..] = 100.0;          // hot top edge
    var s = new Stats();
    var t: stopwatch;
    t.start();

    do {
      forall (i, j) in Inner with (ref B) do
        B[i, j] = 0.25 * (A[i-1, j] + A[i+1, j] + A[i, j-1] + A[i, j+1]);
      s.delta = max reduce abs(A[Inner] - B[Inner]);
      A[Inner] = B[Inner];
      s.iterations += 1;
    } while s.delta > epsilon && s.iterations < maxIter;

    coforall loc in Locales with (+ reduce s) do on loc {
      if debug then writeln("locale ", here.id, " done");
    }
    const c = 1.0 + 2.0i, mask = 0xFF, bits = 0b1010;
    writeln(s.summary(), " in ", t.elapsed(), "s\n", b"raw bytes");
  }
}
