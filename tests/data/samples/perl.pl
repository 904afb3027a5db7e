#!/usr/bin/perl
use strict;
use warnings;
use File::Basename qw(basename dirname);
use POSIX ();

=head1 NAME

logstat - count log lines by level

=cut

package LogStat::Counter;

our $VERSION = '1.04';
my %LEVELS = (debug => 0, info => 1, warn => 2, error => 3);

sub new {
    my ($class, %args) = @_;
    my $self = bless { min => $args{min} // 'info', counts => {} }, $class;
    return $self;
}

sub feed {
    my ($self, $line) = @_;
    chomp $line;
    return unless $line =~ m{^\[(\d{4}-\d\d-\d\d)[^\]]*\]\s+(\w+):}x;
    my ($date, $level) = ($1, lc $2);
    next if !exists $LEVELS{$level} or $LEVELS{$level} < $LEVELS{ $self->{min} };
    (my $day = $date) =~ s/-//g;
    $self->{counts}{$level}++;
    $self->{days}{$day} += 1;
    return 1;
}

package main;

my $counter = LogStat::Counter->new(min => 'warn');
my @files = grep { -f $_ && /\.log$/ } @ARGV;
die "usage: " . basename($0) . " FILE...\n" unless @files;
for my $file (@files) {
    open(my $fh, '<', $file) or die "cannot open $file: $!";
    while (my $line = <$fh>) {
        $counter->feed($line);
    }
    close $fh;
}
my $total = 0;
$total += $_ for values %{ $counter->{counts} };
printf "%-8s %6d\n", $_, $counter->{counts}{$_} for sort keys %{ $counter->{counts} };
print <<"END", 0x1F, ' ', 1_000.5e-2, "\n";
Total: $total lines in ${\ scalar @files} files (@files[0..$#files])
END
(my $name = $files[0]) =~ tr/a-z/A-Z/;
__END__
data ignored by the interpreter
