# Record a short demo of the project's CLI.
# Run with: vhs demo.tape
Output demo.gif
Output demo.mp4
Require git
Require tablira

Set Shell "bash"
Set FontSize 28
Set FontFamily "JetBrains Mono"
Set Width 1200
Set Height 640
Set Padding 24
Set Theme "Catppuccin Mocha"
Set TypingSpeed 75ms
Set PlaybackSpeed 1.5
Set WindowBar Colorful
Set CursorBlink false
Env PS1 "$ "

Hide
Type "cd ~/src/demo && clear"
Enter
Show

Type "git log --oneline | head -3"
Sleep 500ms
Enter
Wait+Screen /[0-9a-f]{7}/
Sleep 2s

Type@150ms 'tablira -file main.go -out card.png'
Enter
Sleep 1.5s
Screenshot card-step.png

Type "oops"
Backspace 4
Ctrl+C
Up 2
Down
Ctrl+L
Copy "echo done"
Paste
Enter
Sleep 3
