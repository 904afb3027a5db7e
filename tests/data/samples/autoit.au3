#include <MsgBoxConstants.au3>
#include <File.au3>
#RequireAdmin
#AutoIt3Wrapper_Res_Fileversion=1.2.0.0

#cs ----------------------------------------------------------------------------
 Backs up every *.log file of a folder into a dated zip-like copy and
 reports how many bytes were saved.
#ce ----------------------------------------------------------------------------

Opt("MustDeclareVars", 1)
Global Const $SOURCE = @ScriptDir & "\logs"
Global $g_iCopied = 0, $g_fRatio = 0.75
Local $aFiles[0]

Func BackupLogs($sFolder, ByRef $aList, $bQuiet = False)
    Local $sTarget = $sFolder & "\backup_" & @YEAR & @MON & @MDAY
    If Not FileExists($sTarget) Then DirCreate($sTarget)
    $aList = _FileListToArray($sFolder, "*.log", $FLTA_FILES)
    If @error Then Return SetError(1, 0, 0)

    For $i = 1 To $aList[0]
        Local $sFile = $sFolder & "\" & $aList[$i]
        If FileGetSize($sFile) > 0x100000 Then
            ConsoleWrite("Skipping big file: " & $aList[$i] & @CRLF)
            ContinueLoop
        EndIf
        FileCopy($sFile, $sTarget & "\", 1)
        $g_iCopied += 1
    Next

    Switch $g_iCopied
        Case 0
            If Not $bQuiet Then MsgBox($MB_ICONWARNING, "Backup", "Nothing was copied.")
        Case 1 To 9
            ConsoleWrite('Copied a few files, that''s fine.' & @CRLF)
        Case Else
            TrayTip("Backup", "Copied " & $g_iCopied & " files", 5, _
                    $TIP_ICONASTERISK)
    EndSwitch
    Return $g_iCopied
EndFunc   ;==>BackupLogs

Local $iCount = BackupLogs($SOURCE, $aFiles)
While $iCount > 0 And TimerDiff(TimerInit()) < 2.5e3
    $iCount -= 1
    Sleep(10)
WEnd
