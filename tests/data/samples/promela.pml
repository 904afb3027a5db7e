/* Two processes sharing a critical section,
   guarded by Peterson's algorithm. */
#define N 2
#define critical (ncrit > 0)

mtype = { request, grant, release };
chan ctrl = [4] of { mtype, byte };

bool flag[N];
byte turn;
byte ncrit;

active [N] proctype P()
{
	byte other = 1 - _pid;
again:
	flag[_pid] = true;
	turn = other;
	(flag[other] == false || turn == _pid);   // wait
	ncrit++;
	assert(ncrit == 1);
	printf("process %d in critical section\n", _pid);
	ncrit--;
	flag[_pid] = false;
	goto again
}

active proctype Monitor()
{
	mtype m;
	byte who;
	do
	:: ctrl ? request, who ->
		atomic { ctrl ! grant, who }
	:: ctrl ? release, _ -> skip
	:: timeout -> break
	:: else
	od;
	if
	:: len(ctrl) > 0 -> printf("pending: %d\n", len(ctrl))
	:: empty(ctrl) -> skip
	fi
}

ltl mutex { [] (ncrit <= 1) }
ltl progress { [] <> critical }
