#!/usr/bin/env tclsh
# Word-frequency counter: reads files named on the command line
# and prints the most common words.
package require Tcl 8.6

namespace eval ::wordfreq {
    variable counts [dict create]
    variable minLength 3
}

proc ::wordfreq::count {text} {
    variable counts
    variable minLength
    foreach word [regexp -all -inline {[[:alpha:]']+} [string tolower $text]] {
        if {[string length $word] < $minLength} { continue }
        dict incr counts $word
    }
    return [dict size $counts]
}

proc ::wordfreq::report {{limit 10}} {
    variable counts
    set sorted [lsort -stride 2 -index 1 -integer -decreasing $counts]
    set i 0
    foreach {word n} $sorted {
        if {[incr i] > $limit} break
        puts [format "%-20s %6d" $word $n]
    }
}

set total 0
foreach path $argv {
    if {[catch {open $path r} chan]} {
        puts stderr "cannot open \"$path\": $chan"
        exit 1
    }
    fconfigure $chan -encoding utf-8
    set total [::wordfreq::count [read $chan]]
    close $chan
}

set ratio [expr {$total > 0 ? double($total) / 0x10 : 0.0}]
puts "distinct words: $total, ratio [format %.2f $ratio]"
try {
    ::wordfreq::report 5
} on error {msg opts} {
    puts stderr "report failed: $msg"
} finally {
    array set env(LAST_RUN) [clock seconds]
}
