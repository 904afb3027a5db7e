⍝ Small statistics toolkit: dfns and a traditional function.
⎕IO←0
data←3 1 4 1 5 9 2 6 5 3 5 ¯2.5 1E3

mean←{(+/⍵)÷≢⍵}
var←{m←mean ⍵ ⋄ (+/(⍵-m)*2)÷¯1+≢⍵}
sd←{(var ⍵)*0.5}
median←{s←⍵[⍋⍵] ⋄ n←≢s ⋄ 0.5×+/s[⌊0.5×n-1 0]}
normalise←{(⍵-mean ⍵)÷sd ⍵}

⍝ Frequency table of the distinct values, most common first
freq←{u←∪⍵ ⋄ c←+/u∘.=⍵ ⋄ (⍒c)⌷⍉↑u c}

∇ R←bins Histogram X;edges;i
  ⍝ Count values of X falling in each of the half-open intervals
  edges←bins
  R←⍬
  i←0
 loop:→(i≥¯1+≢edges)/done
  R,←+/(X≥edges[i])∧X<edges[i+1]
  i+←1
  →loop
 done:
∇

⎕←'mean: ',⍕mean data
⎕←'median: ',⍕median data
⎕←'sd: ',(⍕sd data),' (n=',(⍕≢data),')'
⎕←0 2 4 6 8 10 Histogram data
⎕←'It''s ',⍕2 3⍴⍳6
z←1J2×0J1
rank←{⍺←1 ⋄ ⍵⍴⍨⍺⌈⍴⍵}
shape←⍴¨(1 2)(3 4 5)
outer←(⍳3)∘.×⍳4
