NB. Simple statistics and a histogram, in J.
NB. Load with:  load 'stats_demo.ijs'

mean =: +/ % #
dev =: -"1 mean
var =: (+/ @: *: @: dev) % <:@#
stddev =: %: @ var
median =: -:@(+/)@((<. , >.)@-:@<:@# { /:~)

NB. an explicit verb with control words
classify =: 3 : 0
  r =. ''
  for_v. y do.
    if. v < 0 do. r =. r , 'n'
    elseif. v = 0 do. r =. r , 'z'
    else. r =. r , 'p' end.
  end.
  r
)

NB. dyadic: x buckets of the data y
histogram =: 4 : 0
  lo =. <./ y
  w =. (lo -~ >./ y) % x
  counts =. <: #/.~ (i. x) , x <. <. (y - lo) % w
  (": ,. counts) ,. ' ' ,. counts # '*'
)

clip =: {{ (x >. 0) <. y }}
report =: {{)n
Summary of the sample data
}}

data =: 3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 _2 0 2.5e1
smoothstep =: 3&*@*: - 2&*@(^&3)
echo 'mean: ' , ": mean data
echo 'std:  ' , ": 0.01 * <. 0.5 + 100 * stddev data
echo classify data
echo 5 histogram data
echo 16b1f , 1r3 , 2j1 , _ , __
echo report
