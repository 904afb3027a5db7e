(* ::Package:: *)
(* Numerical helpers: root finding and a small statistics report. (* nested *) *)

BeginPackage["Helpers`"];

newton::usage = "newton[f, x0] finds a root of f near x0 with Newton's method.";
report::usage = "report[data] summarises a list of numbers.";
newton::noconv = "No convergence after `1` steps.";

Begin["`Private`"];

Options[newton] = {MaxIterations -> 50, Tolerance -> 10^-12};

newton[f_, x0_?NumericQ, OptionsPattern[]] :=
  Module[{x = N[x0], dx, n = 0},
    While[n < OptionValue[MaxIterations],
      dx = f[x]/f'[x];
      x -= dx;
      If[Abs[dx] < OptionValue[Tolerance], Return[x, Module]];
      n++
    ];
    Message[newton::noconv, n];
    $Failed
  ]

report[data : {__?NumericQ}] := <|
  "Count" -> Length[data],
  "Mean" -> Mean[data],
  "StdDev" -> If[Length[data] > 1, StandardDeviation[data], Indeterminate],
  "Range" -> MinMax[data]
|>

squares = Table[k^2, {k, 1, 10}];
evens = Select[squares, EvenQ];
scaled = (#/Max[squares] &) /@ squares;
pairs = Thread[{Range[3], {"a", "b", "c"}}];
rules = {x_Integer :> x + 1, y_ /; y > 5 -> 0};
value = 1.5*^3 + 16^^FF + 2.0`20 + Pi // N;
Print["Root of cos: ", newton[Cos[#] - # &, 1.0]];
Print[StringTemplate["`` squares, mean ``"][Length[squares], report[squares][["Mean"]]]];

End[];
EndPackage[];
