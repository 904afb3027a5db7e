#Requires AutoHotkey v2.0
#SingleInstance Force
; Clipboard helpers and a few hotkeys for everyday typing.

/*
  Ctrl+Alt+V pastes the clipboard as plain text,
  Win+N opens a timestamped note.
*/
global NotesDir := A_MyDocuments "\Notes"
MaxLen := 0x400

^!v::
{
    saved := ClipboardAll()
    A_Clipboard := Trim(A_Clipboard, " `t`r`n")   ; strip whitespace
    Send "^v"
    Sleep 150
    A_Clipboard := saved
}

#n::
{
    if !DirExist(NotesDir)
        DirCreate NotesDir
    stamp := FormatTime(, "yyyy-MM-dd_HH-mm")
    path := NotesDir "\" stamp ".txt"
    FileAppend "Note created " stamp "`n", path
    Run 'notepad.exe "' path '"'
}

::btw::by the way
:*:@@::me@example.org

F9 up::ToolTip("Released F9 at " A_TickCount)

class Counter {
    static Total := 0
    __New(start := 1) {
        this.value := start
    }
    Next() {
        Counter.Total += 1
        return this.value++
    }
}

CountWords(text) {
    words := StrSplit(RegExReplace(text, "\s+", " "), " ")
    return words.Length > MaxLen ? MaxLen : words.Length
}

c := Counter(10)
loop 3 {
    MsgBox "Step " A_Index ": " c.Next() ", words: " CountWords("one two  three")
}
