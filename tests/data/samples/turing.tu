% Guess-the-number game with a running score table.
/* Written for Turing 4.1; run with the Turing environment. */
const maxTries := 7
const limit : int := 100
type Score :
    record
        name : string (20)
        tries : int
    end record

var scores : array 1 .. 10 of Score
var count : nat := 0
var average : real := 0.0

function rating (tries : int) : string
    if tries <= 3 then
        result "excellent"
    elsif tries <= 5 then
        result "good"
    else
        result "keep practising"
    end if
end rating

procedure play (player : string)
    var secret : int := Rand.Int (1, limit)
    var guess, tries : int := 0
    loop
        put "Your guess, ", player, "? " ..
        get guess
        tries += 1
        exit when guess = secret or tries >= maxTries
        if guess < secret then
            put "Too low"
        else
            put "Too high"
        end if
    end loop
    count := count + 1
    scores (count).name := player
    scores (count).tries := tries
    put player, ": ", rating (tries), " (", tries, " tries)\n"
end play

for i : 1 .. 3
    play ("player" + intstr (i))
end for
for decreasing i : count .. 1
    average += scores (i).tries / count
end for
put "Average tries: ", average : 0 : 2
