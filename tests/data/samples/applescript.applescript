#!/usr/bin/osascript
(* Archive the files on the desktop that are older than a week.
   (* Nested comments are allowed. *) *)
property archiveName : "Desktop Archive"
property maxAge : 7 -- days
global movedCount

on run
	set movedCount to 0
	set cutoff to (current date) - maxAge * days
	tell application "Finder"
		set target to (path to desktop folder) as alias
		if not (exists folder archiveName of target) then
			make new folder at target with properties {name:archiveName}
		end if
		repeat with f in (every file of target whose modification date < cutoff)
			try
				move f to folder archiveName of target
				set movedCount to movedCount + 1
			on error errMsg number errNum
				log "Could not move " & (name of f) & ": " & errMsg
			end try
		end repeat
	end tell
	notifyUser(movedCount)
end run

on notifyUser(n)
	if n is equal to 0 then
		display notification "Nothing to archive" with title archiveName
	else if n is greater than 1 then
		display dialog "Moved " & n & " files." buttons {"OK"} default button 1 ¬
			giving up after 10
	else
		display dialog "Moved one file." & return & "Done."
	end if
end notifyUser

to joinList(theList, |delimiter|)
	set {oldTIDs, AppleScript's text item delimiters} to {AppleScript's text item delimiters, |delimiter|}
	set joined to theList as text
	set AppleScript's text item delimiters to oldTIDs
	return joined
end joinList

set shellOut to do shell script "ls -1 ~/Desktop | wc -l"
set ratio to 3.5E+2 / 7 ≠ 50
