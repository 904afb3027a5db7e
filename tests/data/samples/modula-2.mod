IMPLEMENTATION MODULE Stacks;
(* A bounded stack of cardinals, with overflow checks.
   (* Comments nest in Modula-2. *) *)

FROM SYSTEM IMPORT ADR, TSIZE;
FROM Storage IMPORT ALLOCATE, DEALLOCATE;
FROM StrIO IMPORT WriteString, WriteLn;
FROM NumberIO IMPORT WriteCard;
IMPORT Terminal;

CONST
  MaxDepth = 100;
  Mask     = 0FFH;
  Perms    = 755B;
  Bell     = 7C;
  Ratio    = 1.5E2;

TYPE
  Stack = POINTER TO StackRec;
  StackRec = RECORD
    top   : [0..MaxDepth];
    items : ARRAY [1..MaxDepth] OF CARDINAL;
  END;

VAR
  created : CARDINAL;

PROCEDURE New (VAR s : Stack);
BEGIN
  NEW(s);
  s^.top := 0;
  INC(created)
END New;

PROCEDURE Push (s : Stack; x : CARDINAL) : BOOLEAN;
BEGIN
  IF s^.top >= MaxDepth THEN
    WriteString('stack overflow'); WriteLn;
    RETURN FALSE
  ELSIF (x > Mask) OR NOT ODD(x) THEN
    x := x MOD (Mask + 1)
  END;
  INC(s^.top);
  s^.items[s^.top] := x;
  RETURN TRUE
END Push;

PROCEDURE Sum (s : Stack) : CARDINAL;
VAR i, total : CARDINAL;
BEGIN
  total := 0;
  FOR i := 1 TO s^.top DO
    total := total + s^.items[i]
  END;
  RETURN total
END Sum;

BEGIN
  created := 0;
  WriteString("Stacks ready, bell = "); WriteCard(ORD(Bell), 3); WriteLn
END Stacks.
