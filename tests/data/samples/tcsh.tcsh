#!/bin/tcsh -f
# Rotate log files in a directory, keeping a fixed number of old copies.

set keep = 5
set logdir = "${HOME}/logs"
setenv LC_ALL C

if ( $#argv > 0 ) then
    set logdir = "$argv[1]"
endif

if ( ! -d $logdir ) then
    echo "no such directory: $logdir" >& /dev/stderr
    exit 1
endif

onintr cleanup
set files = ( `ls $logdir/*.log` )
echo "rotating $#files files in $logdir:t"

foreach f ( $files )
    @ i = $keep - 1
    while ( $i > 0 )
        @ j = $i + 1
        if ( -e $f.$i ) mv -f $f.$i $f.$j
        @ i--
    end
    cp -p $f $f.1 && cat /dev/null > $f
end

switch ( $?DEBUG )
    case 1:
        echo 'debug mode: listing results'
        ls -l $logdir
        breaksw
    default:
        breaksw
endsw

alias ll 'ls -lF \!*'
goto done

cleanup:
    echo "interrupted, removing temporaries"
    rm -f /tmp/rotate.$$
    exit 2

done:
    echo "finished at `date +%H:%M`"
