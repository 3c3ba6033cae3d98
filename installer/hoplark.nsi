; The Hoplark setup program: a per-machine install into Program Files\Hoplark,
; a Start-menu shortcut, start at sign-in (chosen by default) and an
; uninstaller listed among the installed programs.
;
; The build passes:
;   VERSION, VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH  the program's version
;   DIST      the ready program folder (hoplark.exe and the files beside it)
;   ICON      the program's icon
;   WEBSITE   the maker's web site
;   OUTFILE   the setup program to write
;
; Exit codes, for silent installs: 0 done; 1 cancelled by the user; 2 not
; done (among others: a running Hoplark could not be closed).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define PRODUCT "Hoplark"
!define PUBLISHER "The Hoplark developers"
!define PROGRAM_FILE "hoplark.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define SHORTCUT_FILE "Hoplark.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hoplark"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The data folder's name inside the common application-data folder, and the
; files the program writes there: the settings and the first-start record.
!define DATA_FOLDER_NAME "Hoplark"
!define SETTINGS_FILE "hlk.ini"
!define FIRST_START_RECORD "first-start.done"
; The probe file of the update check, in case a check left it behind.
!define PROBE_FILE "su-test.tmp"

; How a running Hoplark is recognised: it holds this mutex for its whole run,
; and its windows are of these classes. An outside WM_CLOSE ends it from the
; host window; the editor and the About window close first.
!define SINGLE_INSTANCE_MUTEX "Local\Hoplark.SingleInstance"
!define HOST_WINDOW_CLASS "HoplarkHostWindow"
!define EDITOR_WINDOW_CLASS "HoplarkHotkeyEditor"
!define ABOUT_WINDOW_CLASS "HoplarkAboutWindow"
!define CLOSE_DEADLINE_MS 15000
!define SYNCHRONIZE 0x00100000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.${VERSION_PATCH}"
VIFileVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.${VERSION_PATCH}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "Setup will install ${PRODUCT} ${VERSION} on this computer, for every user.$\r$\n$\r$\n${PRODUCT} opens the web address you copied when you press its hotkey (Ctrl+1 unless you choose another). It waits in the notification area of the taskbar.$\r$\n$\r$\nIf ${PRODUCT} is running, Setup closes it first.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION RunHoplarkAsTheUser
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---------------------------------------------------------------------------
; Closing a running Hoplark: it holds its hotkey, its tray icon and its
; program file. Installer and uninstaller each need their own copy.

!macro DEFINE_CLOSE_RUNNING_HOPLARK prefix
; $0 = 1 while a Hoplark runs in this session (its mutex exists), else 0.
Function ${prefix}IsHoplarkRunning
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${SINGLE_INSTANCE_MUTEX}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
FunctionEnd

; Asks Hoplark to end and waits for it, with a deadline; then offers Retry.
; Gives up (the section aborts, exit code 2) when it still runs; a silent
; run does not ask.
Function ${prefix}CloseRunningHoplark
  Push $0
  Push $1
  Push $2
  Push $3
  try:
    System::Call 'kernel32::GetTickCount64() l .r3'
    System::Int64Op $3 + ${CLOSE_DEADLINE_MS}
    Pop $3
    StrCpy $1 ""
    ${Do}
      Call ${prefix}IsHoplarkRunning
      ${IfThen} $0 = 0 ${|} ${ExitDo} ${|}
      ${If} $1 == ""
        DetailPrint "Closing ${PRODUCT}..."
        StrCpy $1 "told"
      ${EndIf}
      ; The host window ends the program; while the hotkey editor is open the
      ; host is unloaded, and closing the editor (a Cancel) loads it again.
      FindWindow $2 "${HOST_WINDOW_CLASS}"
      ${If} $2 = 0
        FindWindow $2 "${EDITOR_WINDOW_CLASS}"
      ${EndIf}
      ${If} $2 = 0
        FindWindow $2 "${ABOUT_WINDOW_CLASS}"
      ${EndIf}
      ${If} $2 <> 0
        SendMessage $2 ${WM_CLOSE} 0 0 /TIMEOUT=2000
      ${EndIf}
      System::Call 'kernel32::GetTickCount64() l .r2'
      System::Int64Op $3 - $2
      Pop $2
      ${IfThen} $2 < 0 ${|} ${ExitDo} ${|}
      Sleep 100
    ${Loop}
    ${If} $0 = 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is still running and could not be closed.$\r$\n$\r$\nExit it from its menu in the notification area, then choose Retry." \
        /SD IDCANCEL IDRETRY try
      DetailPrint "${PRODUCT} is still running; nothing was changed."
      Pop $3
      Pop $2
      Pop $1
      Pop $0
      Abort "${PRODUCT} is still running and could not be closed."
    ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING_HOPLARK ""
!insertmacro DEFINE_CLOSE_RUNNING_HOPLARK "un."

; The program's files, installed and removed by the same list. The sounds are
; optional: the program stays silent without them.
!macro PROGRAM_FILES action
  !insertmacro ${action} "${PROGRAM_FILE}"
  !insertmacro ${action} "hlk.chm"
  !if /FileExists "${DIST}/message2.wav"
    !insertmacro ${action} "message2.wav"
  !endif
  !if /FileExists "${DIST}/ClickBg.wav"
    !insertmacro ${action} "ClickBg.wav"
  !endif
!macroend
!macro INSTALL_FILE name
  File "${DIST}/${name}"
!macroend
!macro REMOVE_FILE name
  Delete "$INSTDIR\${name}"
!macroend

; ---------------------------------------------------------------------------

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  Call CloseRunningHoplark

  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES INSTALL_FILE
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"

  CreateShortcut "$SMPROGRAMS\${SHORTCUT_FILE}" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0 \
    SW_SHOWNORMAL "" "Opens the copied web address with a hotkey"
  ; Chosen again at each install: the next section writes it back when chosen.
  DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_MAJOR}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_MINOR}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; A value under the machine's Run key rather than a shortcut in the common
; Startup folder: it starts the program for every user who signs in, as the
; per-machine install is for every user, each user can still turn it off in
; the system's list of start-up programs, and no shortcut is left for a
; user to delete or break by hand.
Section "Start ${PRODUCT} when I sign in" SectionStartAtSignIn
  WriteRegStr HKLM "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${PROGRAM_FILE}"'
SectionEnd

; Setup runs with the administrator's rights; the program should not, or the
; pages it opens would run so too. Explorer starts it as the signed-in user.
Function RunHoplarkAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM_FILE}"'
FunctionEnd

; ---------------------------------------------------------------------------

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Uninstall"
  Call un.CloseRunningHoplark

  !insertmacro PROGRAM_FILES REMOVE_FILE
  Delete "$INSTDIR\${PROBE_FILE}"
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  Delete "$SMPROGRAMS\${SHORTCUT_FILE}"
  DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; The settings belong to the users: they go only when the user says so, and
  ; never in a silent uninstall. Only the program's own files are deleted.
  ${If} ${FileExists} "$APPDATA\${DATA_FOLDER_NAME}\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Remove ${PRODUCT}'s settings as well?$\r$\n$\r$\nThey are kept in $APPDATA\${DATA_FOLDER_NAME} and would be used again if ${PRODUCT} is installed later." \
      /SD IDNO IDNO keepSettings
      Delete "$APPDATA\${DATA_FOLDER_NAME}\${SETTINGS_FILE}"
      Delete "$APPDATA\${DATA_FOLDER_NAME}\${FIRST_START_RECORD}"
      RMDir "$APPDATA\${DATA_FOLDER_NAME}"
    keepSettings:
  ${EndIf}

  ; Last, and only when empty: the folder may have held other files before.
  RMDir "$INSTDIR"
SectionEnd
