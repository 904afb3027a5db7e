; Installer script for the Tablet Sync tool
!include "MUI2.nsh"
!include LogicLib.nsh
!define APPNAME "Tablet Sync"
!define VERSION 1.4.2

Name "${APPNAME} ${VERSION}"
OutFile "TabletSync-${VERSION}-setup.exe"
InstallDir "$PROGRAMFILES64\${APPNAME}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
Var StartMenuFolder

/* Pages shown by the
   modern user interface */
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ReadRegStr $0 HKLM "Software\${APPNAME}" "InstallPath"
  ${If} $0 != ""
    MessageBox MB_YESNO|MB_ICONQUESTION "Replace the copy in $\"$0$\"?" IDYES keep
    Abort
  ${EndIf}
  keep:
  StrCpy $StartMenuFolder "${APPNAME}"
FunctionEnd

Section "Core files" SecCore
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "dist\*.*"
  WriteRegStr HKLM "Software\${APPNAME}" "InstallPath" "$INSTDIR"
  WriteRegDWORD HKLM "Software\${APPNAME}" "Build" 0x2a
  IntOp $1 $1 + 1
  nsExec::ExecToLog '"$INSTDIR\sync.exe" --register'
  CreateShortcut "$SMPROGRAMS\$StartMenuFolder\Sync.lnk" "$INSTDIR\sync.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\uninstall.exe"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "Software\${APPNAME}"
SectionEnd
