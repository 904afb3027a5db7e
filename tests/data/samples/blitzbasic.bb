; Starfield with a movable ship - Blitz3D / BlitzPlus 2D commands
Graphics 640, 480, 32, 2
SetBuffer BackBuffer()
SeedRnd MilliSecs()

Const STAR_COUNT = 150
Const SPEED# = 2.5
Global score% = 0
Global title$ = "Starfield"

Type Star
	Field x#, y#
	Field speed#
	Field shade%
End Type

Type Ship
	Field x%, y%
	Field lives
End Type

Function CreateStar.Star(top = False)
	Local s.Star = New Star
	s\x = Rnd(0, 640)
	If top Then s\y = 0 Else s\y = Rnd(0, 480)
	s\speed = Rnd(0.5, SPEED)
	s\shade = Int(s\speed * 100) Mod 256
	Return s
End Function

For i = 1 To STAR_COUNT
	CreateStar()
Next

Local player.Ship = New Ship
player\x = 320 : player\y = 440 : player\lives = 3

While Not KeyHit(1)            ; Escape quits
	Cls
	For s.Star = Each Star
		s\y = s\y + s\speed
		If s\y > 480 Then Delete s : CreateStar(True) : score = score + 1
		Color s\shade, s\shade, $FF
		Plot s\x, s\y
	Next
	If KeyDown(203) And player\x > 10 Then player\x = player\x - 4
	If KeyDown(205) And player\x < 630 Then player\x = player\x + 4
	Color 0, 255, 0
	Rect player\x - 8, player\y, 16, 12, True
	Text 10, 10, title + " - score: " + score + " lives: " + player\lives
	Flip
Wend

.shutdown
FreeFont font
End
