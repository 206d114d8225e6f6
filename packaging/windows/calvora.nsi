; The 64-bit Windows installer, made by scripts/package-windows:
;
;   makensis -DVERSION=1.00 -DBUILD=N -DPUBLISHER=Tovik -DFILES=folder -DUNINSTALL_FILES=list.nsh
;            -DICON=calvora.ico -DLICENSE=LICENSE -DOUTFILE=setup.exe calvora.nsi
;
; VERSION is the program's, BUILD the build number; the installer's version,
; as Add/Remove Programs shows it, is VERSION.BUILD.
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
; is one folder, one Add/Remove Programs entry and one Start-menu entry; an
; earlier folder that has the program and no uninstaller stops it, with status
; 2. A /D= that is not a full path is refused, with status 2, changing
; nothing. Windows' pending removals of the folder, left by an uninstaller
; that could not remove itself, are forgotten before it installs there. The
; folders it makes above the install's are removed with it, if empty, and no
; folder it found. Its language is Windows' display language.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include WordFunc.nsh

!define PRODUCT "Calvora by Tovik"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvora"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define SESSION_MANAGER "SYSTEM\CurrentControlSet\Control\Session Manager"
!define PACKAGE_VERSION "${VERSION}.${BUILD}"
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

; The file's version as the program's: 1.0.0.BUILD.
!searchparse "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR
!define /math FILE_VERSION_MINOR ${VERSION_MINOR} + 0
!define FILE_VERSION "${VERSION_MAJOR}.${FILE_VERSION_MINOR}.0.${BUILD}"
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 ProductVersion "${PACKAGE_VERSION}"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 FileVersion "${FILE_VERSION}"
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

; Sets $1 to 1 if folder $0 is a full path, a drive's (C:\...) or a share's
; (\\server\...): a relative one would be taken from wherever the installer
; was started.
Function IsFullPath
  StrCpy $1 0
  StrCpy $2 $0 2 1
  StrCpy $3 $0 2
  ${If} $2 == ":\"
  ${OrIf} $3 == "\\"
    StrCpy $1 1
  ${EndIf}
FunctionEnd

; Windows' pending removals at its next start (PendingFileRenameOperations:
; pairs of a path, after "\??\", and its new name, empty for a removal) of
; folder $INSTDIR, of anything in it and of the folders above it are
; forgotten: an earlier uninstall, which could not remove itself and its
; folder while it ran, would otherwise take this install's files with them.
Function ForgetPendingRemovals
  System::Call 'advapi32::RegOpenKeyExW(p 0x80000002, w "${SESSION_MANAGER}", i 0, i 0x3, *p .r4) i .r3'
  ${If} $3 <> 0
    Return
  ${EndIf}
  System::Call 'advapi32::RegQueryValueExW(p r4, w "PendingFileRenameOperations", p 0, *i .r5, p 0, *i 0 r6) i .r3'
  ${If} $3 = 0
  ${AndIf} $5 = 7 ; REG_MULTI_SZ
  ${AndIf} $6 > 0
    IntOp $6 $6 + 4 ; room for the two nulls at the end, should they be missing
    System::Alloc $6
    Pop $7
    System::Alloc $6
    Pop $8
    System::Call 'advapi32::RegQueryValueExW(p r4, w "PendingFileRenameOperations", p 0, *i .r5, p r7, *i r6 r6) i .r3'
    ${If} $3 = 0
      IntPtrOp $R0 $7 + $6 ; the end of what was read
      StrCpy $9 $7         ; the next pair
      StrCpy $R1 $8        ; where the pairs kept go
      StrCpy $R8 0         ; 1 once a pair is left out
      StrLen $R7 "$INSTDIR\"
      ${Do}
        ${IfThen} $9 P>= $R0 ${|} ${ExitDo} ${|}
        System::Call 'kernel32::lstrlenW(p r9) i .R2'
        ${IfThen} $R2 = 0 ${|} ${ExitDo} ${|}
        System::Call '*$9(&w${NSIS_MAX_STRLEN} .R3)'
        IntOp $R4 $R2 + 1
        IntOp $R4 $R4 * 2
        IntPtrOp $R5 $9 + $R4
        System::Call 'kernel32::lstrlenW(p R5) i .R6'
        StrCpy $R5 0 ; 1: left out
        ; A removal (no new name) of a path read whole.
        ${If} $R6 = 0
        ${AndIf} $R2 < ${NSIS_MAX_STRLEN}
          StrCpy $R9 $R3 4
          ${If} $R9 == "\??\"
            StrCpy $R3 $R3 "" 4
          ${EndIf}
          ; The folder or a path in it, or a folder above it.
          StrCpy $R9 "$R3\" $R7
          StrLen $R2 "$R3\"
          StrCpy $R2 "$INSTDIR\" $R2
          ${If} $R9 == "$INSTDIR\"
          ${OrIf} $R2 == "$R3\"
            StrCpy $R5 1
          ${EndIf}
        ${EndIf}
        IntOp $R6 $R6 + 1
        IntOp $R6 $R6 * 2
        IntOp $R4 $R4 + $R6 ; the pair's size in bytes
        ${If} $R5 = 1
          StrCpy $R8 1
        ${Else}
          System::Call 'kernel32::RtlMoveMemory(p R1, p r9, p R4)'
          IntPtrOp $R1 $R1 + $R4
        ${EndIf}
        IntPtrOp $9 $9 + $R4
      ${Loop}
      ${If} $R8 = 1
        System::Call '*$R1(&i2 0)'
        IntPtrOp $R2 $R1 - $8
        ${If} $R2 = 0
          System::Call 'advapi32::RegDeleteValueW(p r4, w "PendingFileRenameOperations") i .r3'
        ${Else}
          IntOp $R2 $R2 + 2
          System::Call 'advapi32::RegSetValueExW(p r4, w "PendingFileRenameOperations", i 0, i 7, p r8, i R2) i .r3'
        ${EndIf}
        ${If} $3 <> 0
          DetailPrint "Windows' pending removals in $INSTDIR could not be forgotten (error $3)."
        ${EndIf}
      ${EndIf}
    ${EndIf}
    System::Free $7
    System::Free $8
  ${EndIf}
  System::Call 'advapi32::RegCloseKey(p r4)'
FunctionEnd

; Sets $R6 to the folders above $INSTDIR that do not exist yet, each with
; "|" after it, deepest first: those the install makes.
Function FoldersToMake
  StrCpy $R6 ""
  StrCpy $R5 "$INSTDIR"
  ${Do}
    ${GetParent} "$R5" $R5
    ${If} $R5 == ""
    ${OrIf} ${FileExists} "$R5\*.*"
      ${ExitDo}
    ${EndIf}
    StrCpy $R6 "$R6$R5|"
  ${Loop}
FunctionEnd

; Removes the folders named in $0 ("|" after each, deepest first), each only
; while empty: those an install made above its own folder.
!macro CALVORA_REMOVE_MADE un
Function ${un}RemoveMadeFolders
  ${Do}
    ${If} $0 == ""
      ${ExitDo}
    ${EndIf}
    ${WordFind} "$0" "|" "+1" $1
    StrLen $2 "$1|"
    StrCpy $0 $0 "" $2
    RMDir "$1"
  ${Loop}
FunctionEnd
!macroend
!insertmacro CALVORA_REMOVE_MADE ""
!insertmacro CALVORA_REMOVE_MADE "un."

Function .onInit
  ; Qt 6 runs on Windows 10 and later only.
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_ICONSTOP "$(CalvoraOldWindows)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; NSIS takes a /D= that is not a full path for none, and would install
  ; into the default folder; its $CMDLINE lacks /D=, Windows' has it.
  System::Call 'kernel32::GetCommandLineW() w .r0'
  ClearErrors
  ${GetOptions} $0 "/D=" $0
  ${IfNot} ${Errors}
    Call IsFullPath
    ${If} $1 = 0
      StrCpy $INSTDIR $0
      MessageBox MB_ICONSTOP "$(CalvoraRelativeFolder)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
  StrCpy $0 "$INSTDIR"
  Call WaitUntilClosed
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Call WaitUntilClosed
  ${EndIf}
FunctionEnd

; The folder page's Next only for a full path.
Function .onVerifyInstDir
  StrCpy $0 "$INSTDIR"
  Call IsFullPath
  ${If} $1 = 0
    Abort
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
  ; The folders above the earlier install's that it made, and so this one's
  ; where it goes into the same folder.
  ReadRegStr $R6 HKLM "${UNINSTALL_KEY}" "MadeFolders"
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
    ${ElseIf} ${FileExists} "$R9\calvora.exe"
      ; Its files would stay behind, unknown to any uninstaller.
      MessageBox MB_ICONSTOP "$(CalvoraEarlierNoUninstaller)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    RMDir "$R9"
    StrCpy $0 $R6
    Call RemoveMadeFolders
    Call FoldersToMake
  ${ElseIf} $R9 == ""
    Call FoldersToMake
  ${EndIf}
  ; Kept where it goes into the earlier install's folder.
  Push $R6
  Call ForgetPendingRemovals
  Pop $R6

  SetOutPath "$INSTDIR"
  File /r "${FILES}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Wine's shell writes a shortcut's path in the ANSI code page alone, which
  ; may not spell the folder's name (C:\工具 in English): there the link
  ; leads to the program by its short name, which that code page spells.
  StrCpy $R5 "$INSTDIR\calvora.exe"
  System::Call 'kernel32::GetModuleHandleW(w "ntdll.dll") p .r0'
  System::Call 'kernel32::GetProcAddress(p r0, m "wine_get_version") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::WideCharToMultiByte(i 0, i 0x400, w R5, i -1, p 0, i 0, p 0, *i 0 r1) i .r0'
    ${If} $1 <> 0
      GetFullPathName /SHORT $R5 "$INSTDIR\calvora.exe"
    ${EndIf}
  ${EndIf}
  CreateShortCut "${SHORTCUT}" "$R5"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PACKAGE_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\calvora.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolders" "$R6"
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
  ; The folders above its own that the install made go too, if empty.
  ReadRegStr $R9 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $R7 ""
  ${If} $R9 == "$INSTDIR"
  ${OrIf} $R9 == ""
    ReadRegStr $R7 HKLM "${UNINSTALL_KEY}" "MadeFolders"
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
      ; Where it cannot be moved (Wine), it and its folders go at the next
      ; start, unless an install into them comes first and forgets that.
      DetailPrint "$EXEPATH and $INSTDIR go when Windows starts again."
      Delete /REBOOTOK "$EXEPATH"
      RMDir /REBOOTOK "$INSTDIR"
      ${Do}
        ${IfThen} $R7 == "" ${|} ${ExitDo} ${|}
        ${WordFind} "$R7" "|" "+1" $R6
        StrLen $R5 "$R6|"
        StrCpy $R7 $R7 "" $R5
        RMDir /REBOOTOK "$R6"
      ${Loop}
    ${Else}
      Delete /REBOOTOK "$R8"
      RMDir "$INSTDIR"
      StrCpy $0 $R7
      Call un.RemoveMadeFolders
    ${EndIf}
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    StrCpy $0 $R7
    Call un.RemoveMadeFolders
    Call un.LeaveNoCopy
  ${EndIf}
SectionEnd
