% Job-shop scheduling with a makespan objective.
include "globals.mzn";

enum MACHINE = { Lathe, Mill, Drill };
int: n_jobs;                              % number of jobs
set of int: JOB = 1..n_jobs;
array[JOB, MACHINE] of int: duration;
array[JOB] of int: release = [0 | j in JOB];
int: horizon = sum(j in JOB, m in MACHINE)(duration[j, m]);

/* decision variables */
array[JOB, MACHINE] of var 0..horizon: start;
var 0..horizon: makespan;

predicate no_overlap(var int: s1, int: d1, var int: s2, int: d2) =
    s1 + d1 <= s2 \/ s2 + d2 <= s1;

function var int: finish(JOB: j, MACHINE: m) = start[j, m] + duration[j, m];

% machines are used in a fixed order inside every job
constraint forall(j in JOB, m in MACHINE where m != max(MACHINE))(
    finish(j, m) <= start[j, enum_next(m)]
);

constraint forall(m in MACHINE, j1, j2 in JOB where j1 < j2)(
    no_overlap(start[j1, m], duration[j1, m], start[j2, m], duration[j2, m])
);

constraint forall(j in JOB)(start[j, Lathe] >= release[j]);
constraint makespan = max(j in JOB)(finish(j, Drill)) :: domain;

test is_small(int: x) = x < 10;
constraint if is_small(n_jobs) then true else makespan > 0 endif;

solve :: int_search([start[j, m] | j in JOB, m in MACHINE], first_fail, indomain_min)
      minimize makespan;

output ["makespan = \(makespan)\n"] ++
       ["job \(j): " ++ show([start[j, m] | m in MACHINE]) ++ "\n" | j in JOB];
