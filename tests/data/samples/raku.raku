#!/usr/bin/env raku
use v6.d;
use JSON::Fast;

#| A line of an access log, parsed by a grammar.
grammar LogLine {
    token TOP      { <ip> \s+ '-' \s+ <user> \s+ '[' <stamp> ']' \s+ <request> }
    token ip       { [\d ** 1..3] ** 4 % '.' }
    token user     { \S+ }
    regex stamp    { <-[\]]>+ }
    rule  request  { '"' $<verb>=[GET|POST|PUT] <path=.url> 'HTTP/1.1"' }
    token url      { '/' <-[\s"]>* }
}

class Report does Associative {
    has %!hits;                  #= hits by path
    has Int $.total is rw = 0;

    method add(Str:D $path --> Nil) {
        %!hits{$path}++;
        $!total += 1;
    }
    multi method top(Int $n = 5) { %!hits.sort(-*.value).head($n) }
}

sub MAIN(Str $file = 'access.log', Bool :$json = False) {
    my $report = Report.new;
    for $file.IO.lines -> $line {
        next if $line ~~ /^ '#' /;
        with LogLine.parse($line) -> $m {
            $report.add(~$m<request><path>);
        }
        else { note "skipped: {$line.substr(0, 40)}…" }
    }
    my @words = <GET POST PUT>;
    my $summary = qq:to/END/;
        Requests: $report.total()
        Methods:  @words[]
        END
    say $json ?? to-json(%( total => $report.total, top => $report.top.list )) !! $summary;
    say q{braces {nest} here}, Q[no $interpolation], rx:i/ \d+ '.' \d+ /;
    (my $clean = $file) ~~ s:g/ '.log' $ /.txt/;
    say 0x1F + 0b1010 + 1_000 + 3.5e2 + :16<FF>, ' ', $*PROGRAM-NAME;
    #`( an embedded
        comment (with nesting) )
}

=begin pod
=head1 NAME

logstat - counts requests by path
=end pod
