; The 64-bit Windows installer, made by scripts/package-windows:
;
;   makensis -DVERSION=1.00 -DPUBLISHER=Tovik -DFILES=folder -DUNINSTALL_FILES=list.nsh
;            -DICON=calvora.ico -DLICENSE=LICENSE -DOUTFILE=setup.exe calvora.nsi
;
; FILES is the program's folder as it is installed; UNINSTALL_FILES deletes
; exactly those files, so the uninstaller removes nothing else, wherever the
; program was installed. /S installs and uninstalls silently. The folder
; holding languages/, the texts of each language (one NAME.nsh each, made by
; packaging/installer_languages.py), is given as an include folder:
;
;   makensis "-X!addincludedir folder" ...
;
; Neither changes anything while a calculator runs: they ask to close it, and
; with /S they end with status 2. On Windows older than 10 the installer says
; so and ends with status 2, having changed nothing. An install goes into the earlier install's
; folder unless told another, and then removes the earlier one first, so there
; is one folder, one Add/Remove Programs entry and one Start-menu entry. Its
; language is Windows' display language.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinVer.nsh

!define PRODUCT "Calvora by Tovik"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvora"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; The mutex every running calculator holds, as the program names it.
!searchparse /file "../../window/desktop/single_instance_windows.cpp" \
  `constexpr wchar_t kRunningMutex[] = L"` RUNNING_MUTEX `";`

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Calvora"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
; A file that cannot be written ends the install; it is never skipped.
AllowSkipFiles off

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 LegalCopyright "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartCalvora
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: it is the language where Windows' has no file.
!include "languages/English.nsh"
!include "languages/*.nsh"

; Sets $1 to 1 if a calculator runs: any user's holds the mutex, and an
; earlier version's, which holds none, keeps its program in folder $0 from
; being opened for writing.
!macro CALVORA_RUNNING un
Function ${un}CalvoraRuns
  StrCpy $1 0
  ${ForEach} $3 1 2 + 1
    ${If} $3 = 1
      StrCpy $4 "Local\${RUNNING_MUTEX}"
    ${Else}
      StrCpy $4 "Global\${RUNNING_MUTEX}"
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w r4) p .r2'
    ${If} $2 P<> 0
      System::Call 'kernel32::CloseHandle(p r2)'
      StrCpy $1 1
    ${EndIf}
  ${Next}
  ${If} ${FileExists} "$0\calvora.exe"
    System::Call 'kernel32::CreateFileW(w "$0\calvora.exe", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r2 ?e'
    Pop $3
    ${If} $2 P= -1
      ${If} $3 = 32 ; ERROR_SHARING_VIOLATION
        StrCpy $1 1
      ${EndIf}
    ${Else}
      System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
  ${EndIf}
FunctionEnd

; Returns once no calculator runs (folder $0 as above); on Cancel, and at
; once with /S, ends with status 2.
Function ${un}WaitUntilClosed
  retry:
    Call ${un}CalvoraRuns
    StrCmp $1 0 closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CalvoraRunning)" /SD IDCANCEL IDRETRY retry
    !if "${un}" == "un."
      Call un.LeaveNoCopy
    !endif
    SetErrorLevel 2
    Quit
  closed:
FunctionEnd
!macroend

; An uninstaller run from its copy in a temporary folder asks Windows to
; delete the folder and then the copy at its next start; the folder goes only
; if asked again after the copy.
Function un.LeaveNoCopy
  ${If} "$EXEDIR" != "$INSTDIR"
    Delete /REBOOTOK "$EXEPATH"
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
FunctionEnd
!insertmacro CALVORA_RUNNING ""
!insertmacro CALVORA_RUNNING "un."

Function .onInit
  ; Qt 6 runs on Windows 10 and later only.
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_ICONSTOP "$(CalvoraOldWindows)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  StrCpy $0 "$INSTDIR"
  Call WaitUntilClosed
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Call WaitUntilClosed
  ${EndIf}
FunctionEnd

; Started by the shell, as the user, not as this installer, which runs as
; administrator.
Function StartCalvora
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\calvora.exe"'
FunctionEnd

Section
  SetShellVarContext all
  ; Checked again: the folder may have been chosen since, or a calculator started.
  StrCpy $0 "$INSTDIR"
  Call WaitUntilClosed
  ReadRegStr $R9 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ; The folder page may end the folder's name with "\".
  StrCpy $R7 "$INSTDIR" "" -1
  ${If} $R7 == "\"
    StrCpy $INSTDIR "$INSTDIR" -1
  ${EndIf}
  ${If} $R9 != ""
  ${AndIf} $R9 != "$INSTDIR"
    StrCpy $0 $R9
    Call WaitUntilClosed
    ${If} ${FileExists} "$R9\uninstall.exe"
      ; In place, so that it is waited for and its status counts.
      ClearErrors
      ExecWait '"$R9\uninstall.exe" /S _?=$R9' $R8
      ${If} ${Errors}
      ${OrIf} $R8 != 0
        MessageBox MB_ICONSTOP "$(CalvoraEarlierFailed)" /SD IDOK
        SetErrorLevel 2
        Quit
      ${EndIf}
      Delete "$R9\uninstall.exe"
    ${EndIf}
    RMDir "$R9"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${FILES}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\calvora.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\calvora.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; In place, so that its caller waits for it and gets its status.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  StrCpy $0 "$INSTDIR"
  Call un.WaitUntilClosed
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  StrCpy $0 "$INSTDIR"
  Call un.WaitUntilClosed
  ClearErrors
  !include "${UNINSTALL_FILES}"
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "$(CalvoraNotRemoved)" /SD IDOK
    Call un.LeaveNoCopy
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; The entries only while they are this install's: an uninstaller left in
  ; another folder leaves a later install's alone.
  ReadRegStr $R9 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R9 == "$INSTDIR"
  ${OrIf} $R9 == ""
    Delete "${SHORTCUT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
  ${If} "$EXEDIR" == "$INSTDIR"
    ; Run in place (_?=): a running program's file can be moved away, though
    ; not deleted, and goes when Windows starts again.
    GetTempFileName $R8
    Delete "$R8"
    ClearErrors
    Rename "$EXEPATH" "$R8"
    ${If} ${Errors}
      ; Where it cannot be moved (Wine), it and its folder go at the next start.
      Delete /REBOOTOK "$EXEPATH"
      RMDir /REBOOTOK "$INSTDIR"
    ${Else}
      Delete /REBOOTOK "$R8"
      RMDir "$INSTDIR"
    ${EndIf}
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Call un.LeaveNoCopy
  ${EndIf}
SectionEnd
