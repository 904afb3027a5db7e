#!/usr/bin/gnuplot -persist
# Monthly temperatures with a fitted seasonal curve.
set terminal pngcairo size 1200,700 enhanced font "DejaVu Sans,12"
set output 'temperatures.png'
set title "Mean temperature per month, 2023" font ",16"
set xlabel "Month"
set ylabel "Temperature (°C)"
set xrange [0.5:12.5]
set yrange [-5:*]
set xtics ("Jan" 1, "Apr" 4, "Jul" 7, "Oct" 10)
set grid ytics lc rgb "#dddddd" lw 1 dt 2
set key top left box opaque
unset mouse

$temps << EOD
1  -1.2  0.8
2   0.4  1.1
3   4.9  1.3
4   9.8  1.0
5  14.1  0.9
6  17.7  0.7
7  19.6  0.6
8  19.2  0.8
9  15.0  1.0
10  9.6  1.2
11  4.3  1.1
12  0.6  0.9
EOD

# seasonal model: a cosine around a yearly mean
f(x) = mean + amp * cos(2*pi*(x - peak)/12.0)
mean = 9; amp = 10; peak = 7
fit f(x) $temps using 1:2:3 yerrors via mean, amp, peak

stats $temps using 2 name "T" nooutput
label = sprintf("mean %.1f °C, range %.1f to %.1f", T_mean, T_min, T_max)
set label 1 label at graph 0.02, 0.9 tc rgb "#555555"

do for [i=1:3] {
    print sprintf("iteration %d: amp = %g", i, amp)
}
if (FIT_STDFIT > 1.5) { print "poor fit" } else { print 'fit ok: ''good''' }

plot $temps using 1:2:3 with yerrorbars pt 7 ps 1.2 lc rgb "#1f77b4" title "measured", \
     f(x) with lines lw 2 lc rgb "#d62728" title sprintf("fit, peak month %.1f", peak), \
     $temps using 1:($2 > 15 ? $2 : 1/0) with points pt 2 notitle
