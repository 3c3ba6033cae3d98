; The Hoplark setup program. It installs for everyone (into Program
; Files\Hoplark, with administrator rights) or for the user alone (into
; %LOCALAPPDATA%\Programs\Hoplark, without them): a Start-menu shortcut, start
; at sign-in (chosen by default) and an uninstaller listed among the installed
; programs, each in the machine's or in the user's own places.
;
; The build passes:
;   VERSION, VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH  the program's version
;   DIST      the ready program folder (hoplark.exe and the files beside it)
;   ICON      the program's icon
;   WEBSITE   the maker's web site
;   OUTFILE   the setup program to write
;   START_AS_USER  the helper that starts Hoplark as the signed-in user
;   TIME_STAMP_COMMAND  the command that sets the time stamp in the header
;                  of the file named after it to the last commit's
;   SIGN_COMMAND   (when the build signs) the command that signs the file
;                  named after it, in place
;
; Command line: /AllUsers installs for everyone, /CurrentUser for the user
; alone. Without either, an upgrade keeps the scope of the installed copy and
; a new install is for everyone. Either one also skips the page that asks.
;
; Exit codes, for silent installs: 0 done; 1 cancelled by the user (among
; others: the administrator rights for everyone were declined); 2 not done
; (among others: a running Hoplark could not be closed); 3 refused: Hoplark
; is installed in the other scope (for everyone while the install asked is
; for the user alone, or the other way round).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
; Setup starts with the user's own rights: an install for the user alone
; needs no more, and one for everyone starts setup again with the
; administrator's rights (RelaunchForEveryoneIfNeeded).
RequestExecutionLevel user
; A file that cannot be written fails the install: never skipped (a silent
; install would otherwise skip it itself and report success).
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include Sections.nsh
!include nsDialogs.nsh

!define PRODUCT "Hoplark"
!define PUBLISHER "The Hoplark developers"
!define PROGRAM_FILE "hoplark.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define SHORTCUT_FILE "Hoplark.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hoplark"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; Where the system records that a user turned a Run value off.
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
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
!define ERROR_ACCESS_DENIED 5
!define ERROR_SHARING_VIOLATION 32
!define GENERIC_WRITE 0x40000000
!define OPEN_EXISTING 3
!define INVALID_FILE_ATTRIBUTES -1
!define FILE_ATTRIBUTE_REPARSE_POINT 0x400
!define ERROR_CANCELLED 1223
; Setup's own exit code when Hoplark is installed in the other scope.
!define EXIT_OTHER_SCOPE 3

; Rights are set by icacls with the accounts' SIDs, which every language of
; Windows knows: Administrators, SYSTEM and Users.
!define ICACLS '"$SYSDIR\icacls.exe"'
!define ADMINISTRATORS "*S-1-5-32-544"
!define SYSTEM_ACCOUNT "*S-1-5-18"
!define USERS "*S-1-5-32-545"

; Carried inside setup and run from its temporary folder (start_as_user.cpp).
!define START_AS_USER_FILE "start_as_user.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; No InstallDir: the folder depends on the scope (ApplyScope), and $INSTDIR
; is then empty in .onInit unless the command line gave /D=.

; The uninstaller is signed as makensis writes it, before it is packed, so
; that the copy setup installs carries the signature; then the setup program.
; Each first gets the last commit's time in its header (the stub's own time
; otherwise), which the signature covers. makensis names the file in %1, runs
; the commands in this order and fails when one fails.
!uninstfinalize '${TIME_STAMP_COMMAND} "%1"' = 0
!finalize '${TIME_STAMP_COMMAND} "%1"' = 0
!ifdef SIGN_COMMAND
  !uninstfinalize '${SIGN_COMMAND} "%1"' = 0
  !finalize '${SIGN_COMMAND} "%1"' = 0
!endif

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

!define MUI_WELCOMEPAGE_TEXT "Setup will install ${PRODUCT} ${VERSION} on this computer.$\r$\n$\r$\n${PRODUCT} opens the web address you copied when you press its hotkey (Ctrl+1 unless you choose another). It waits in the notification area of the taskbar.$\r$\n$\r$\nIf ${PRODUCT} is running, Setup closes it first.$\r$\n$\r$\n$_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenIntroSeen
!insertmacro MUI_PAGE_WELCOME
; The elevated second copy started from the users page has had the licence
; and the choice already.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenIntroSeen
!insertmacro MUI_PAGE_LICENSE "${__FILEDIR__}/../LICENSE"
Page custom ScopePage ScopePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RefuseAForeignFolder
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

; 1 once setup has found Hoplark running: a silent install starts it again.
Var HoplarkWasRunning

; The scope: for everyone ("all") or for the user alone ("user"). The
; uninstaller finds its own from the entry that names its folder.
Var Scope
Var ScopeGiven       ; 1 when the command line chose it
Var Relaunched       ; 1 in setup (or the uninstaller) started again with those rights
Var IntroSeen        ; 1 once this user has seen the welcome and the licence
Var ChosenFolder     ; the folder given by /D=, or ""
Var MachineLocation  ; the install for everyone found at the start, or ""
Var UserLocation     ; the user's own install found at the start, or ""
Var OwnsEntries      ; in the uninstaller: 1 when an entry of its scope names its folder
Var DataFolder       ; the shared data folder, whatever the scope
Var ScopeEveryone    ; the page's two choices
Var ScopeMeOnly

; Given to setup when it starts itself again with an administrator's rights,
; so that it never asks twice.
!define RELAUNCHED_OPTION "/Relaunched"
; Given with it when the users page started it: the user has seen the welcome
; and the licence already. A relaunch from the command line's /AllUsers comes
; before any page, and the copy shows them.
!define INTRO_SEEN_OPTION "/IntroSeen"

!macro DEFINE_CLOSE_RUNNING_HOPLARK prefix
; $0 = 1 while a Hoplark runs in this session (its mutex exists), else 0.
; The mutex of a Hoplark that another account runs denies this one even the
; open (setup elevated over the shoulder runs as an administrator's account):
; it exists all the same.
Function ${prefix}IsHoplarkRunning
  Push $1
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${SINGLE_INSTANCE_MUTEX}") p .r0 ?e'
  Pop $1  ; the error of the open
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${ElseIf} $1 = ${ERROR_ACCESS_DENIED}
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $1
FunctionEnd

; $0 = some window of a running Hoplark, or 0.
Function ${prefix}AnyHoplarkWindow
  FindWindow $0 "${HOST_WINDOW_CLASS}"
  ${If} $0 = 0
    FindWindow $0 "${EDITOR_WINDOW_CLASS}"
  ${EndIf}
  ${If} $0 = 0
    FindWindow $0 "${ABOUT_WINDOW_CLASS}"
  ${EndIf}
FunctionEnd

; $0 = the window of process $7 that should close next, or 0. Windows that
; wait for an answer go first: a message box (one with only OK closes as
; OK; a question does not close, and then nothing else is touched), the
; About window and the hotkey editor; the host's unload cannot end a program
; while one of them is open, and closing the editor (a Cancel) loads the
; host again. Uses $8 and $9.
Function ${prefix}NextHoplarkWindow
  StrCpy $8 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r8, w "#32770", p 0) p .r8'
    ${IfThen} $8 P= 0 ${|} ${ExitDo} ${|}
    System::Call 'user32::GetWindowThreadProcessId(p r8, *i .r9)'
    ${If} $9 = $7
      System::Call 'user32::IsWindowVisible(p r8) i .r9'
      ${IfThen} $9 <> 0 ${|} ${ExitDo} ${|}
    ${EndIf}
  ${Loop}
  StrCpy $0 $8
  ${If} $0 = 0
    FindWindow $0 "${ABOUT_WINDOW_CLASS}"
  ${EndIf}
  ${If} $0 = 0
    FindWindow $0 "${EDITOR_WINDOW_CLASS}"
  ${EndIf}
  ${If} $0 = 0
    FindWindow $0 "${HOST_WINDOW_CLASS}"
  ${EndIf}
FunctionEnd

; Asks Hoplark to end and waits for its process, with a deadline; then
; offers Retry. Gives up (the section aborts, exit code 2) when it still
; runs; a silent run does not ask. The mutex goes before the program file is
; let go, so the wait is on the process once one of its windows names it.
; Another account's process may refuse to be opened: then the wait is on its
; windows and its mutex. Messages are posted, never sent: a hung Hoplark
; cannot hold setup up.
Function ${prefix}CloseRunningHoplark
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $8
  Push $9
  Push $R0
  StrCpy $4 0  ; the process, once known
  StrCpy $7 0  ; and its id
  try:
    System::Call 'kernel32::GetTickCount64() l .r3'
    System::Int64Op $3 + ${CLOSE_DEADLINE_MS}
    Pop $3
    StrCpy $1 ""  ; the window last told to close
    StrCpy $5 0   ; when it was told
    ${Do}
      Call ${prefix}IsHoplarkRunning
      ${If} $4 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r4, i 0) i .r2'
        ${IfThen} $2 <> 0 ${|} StrCpy $0 1 ${|}  ; not yet ended
      ${ElseIf} $7 <> 0  ; known by its windows, but it may not be opened
        StrCpy $6 $0
        Call ${prefix}AnyHoplarkWindow
        ${IfThen} $0 <> 0 ${|} StrCpy $6 1 ${|}
        ; Its mutex goes a little before its process ends: until then its
        ; program file cannot be opened for writing.
        ${If} $6 = 0
          System::Call 'kernel32::CreateFileW(w "$INSTDIR\${PROGRAM_FILE}", i ${GENERIC_WRITE}, i 0, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .r2 ?e'
          Pop $0  ; the error of the open
          ${If} $2 P<> -1
            System::Call 'kernel32::CloseHandle(p r2)'
          ${ElseIf} $0 = ${ERROR_SHARING_VIOLATION}
            StrCpy $6 1
          ${EndIf}
        ${EndIf}
        StrCpy $0 $6
      ${EndIf}
      StrCpy $R0 $0  ; whether it runs
      ${IfThen} $R0 = 0 ${|} ${ExitDo} ${|}
      ${If} $1 == ""
        DetailPrint "Closing ${PRODUCT}..."
        StrCpy $HoplarkWasRunning 1
      ${EndIf}
      ${If} $4 P= 0
        Call ${prefix}AnyHoplarkWindow
        ${If} $0 <> 0
          System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r7)'
          System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r7) p .r4'
        ${EndIf}
      ${EndIf}
      Call ${prefix}NextHoplarkWindow
      System::Call 'kernel32::GetTickCount64() l .r2'
      ${If} $0 <> 0
        ; A window told once is told again only when it has not closed
        ; within a while (its WM_CLOSE may have come while it was busy).
        System::Int64Op $2 - $5
        Pop $6
        ${If} $0 != $1
        ${OrIf} $6 > 2000
          System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
          StrCpy $1 $0
          StrCpy $5 $2
        ${EndIf}
      ${EndIf}
      System::Int64Op $3 - $2
      Pop $2
      ${IfThen} $2 < 0 ${|} ${ExitDo} ${|}
      ${If} $4 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r4, i 100)'
      ${Else}
        Sleep 100
      ${EndIf}
    ${Loop}
    ${If} $R0 = 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is still running and could not be closed.$\r$\n$\r$\nExit it from its menu in the notification area, then choose Retry." \
        /SD IDCANCEL IDRETRY try
      DetailPrint "${PRODUCT} is still running; nothing was changed."
      ${If} $4 P<> 0
        System::Call 'kernel32::CloseHandle(p r4)'
      ${EndIf}
      Pop $R0
      Pop $9
      Pop $8
      Pop $7
      Pop $6
      Pop $5
      Pop $4
      Pop $3
      Pop $2
      Pop $1
      Pop $0
      SetErrorLevel 2
      Abort "${PRODUCT} is still running and could not be closed."
    ${EndIf}
  ${If} $4 P<> 0
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  Pop $R0
  Pop $9
  Pop $8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING_HOPLARK ""
!insertmacro DEFINE_CLOSE_RUNNING_HOPLARK "un."

; The program's files, installed and removed by the same list.
!macro PROGRAM_FILES action
  !insertmacro ${action} "${PROGRAM_FILE}"
  !insertmacro ${action} "hlk.chm"
  !insertmacro ${action} "message2.wav"
  !insertmacro ${action} "ClickBg.wav"
!macroend
; A file that could not be replaced (held open by another program) ends the
; install with exit code 2; interactively NSIS has already offered Retry.
!macro INSTALL_FILE name
  ClearErrors
  File "${DIST}/${name}"
  ${If} ${Errors}
    DetailPrint "Could not write $INSTDIR\${name}."
    SetErrorLevel 2
    Abort "Could not write $INSTDIR\${name}."
  ${EndIf}
!macroend
; Files still in use go at the next restart.
!macro REMOVE_FILE name
  Delete /REBOOTOK "$INSTDIR\${name}"
!macroend
; Adds the installed file's size in bytes to $0.
!macro ADD_FILE_SIZE name
  ${GetSize} "$INSTDIR" "/M=${name} /S=0B /G=0" $1 $2 $3
  IntOp $0 $0 + $1
!macroend

; ---------------------------------------------------------------------------

; The install found when setup started: its folder, or "".
Var PreviousLocation

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  Call CloseRunningHoplark
  Call PrepareInstallFolder
  Call RemovePreviousInstallElsewhere

  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES INSTALL_FILE
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  ${If} ${Errors}
    SetErrorLevel 2
    Abort "Could not write $INSTDIR\${UNINSTALLER_FILE}."
  ${EndIf}

  ; For the user alone setup may not change the rights of a data folder that
  ; another account made: the program makes the folder itself, with the
  ; rights that share it, when it is not there.
  ${If} $Scope == all
    Call ShareTheDataFolder
  ${EndIf}

  CreateShortcut "$SMPROGRAMS\${SHORTCUT_FILE}" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0 \
    SW_SHOWNORMAL "" "Opens the copied web address with a hotkey"
  ; Chosen again at each install: the next section writes it back when chosen.
  DeleteRegValue SHCTX "${RUN_KEY}" "${PRODUCT}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_MAJOR}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_MINOR}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; Only our files: the folder may hold others.
  StrCpy $0 0
  !insertmacro PROGRAM_FILES ADD_FILE_SIZE
  !insertmacro ADD_FILE_SIZE "${UNINSTALLER_FILE}"
  IntOp $0 $0 / 1024
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; A value under the Run key rather than a shortcut in a Startup folder: no
; shortcut is left for a user to delete or break by hand. For everyone, the
; machine's Run key starts the program for every user who signs in, and
; turning it off in the system's list of start-up programs takes an
; administrator and then holds for every user; for the user alone, the
; user's own Run key.
Section "Start ${PRODUCT} when I sign in" SectionStartAtSignIn
  WriteRegStr SHCTX "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${PROGRAM_FILE}"'
SectionEnd

; Hoplark must never run with an administrator's rights: the pages it opens
; would run so too, and an elevated Hoplark would own the mutex and lock out
; the user's own copy. Setup for everyone runs with those rights, and so may
; setup for the user alone (started from an elevated program, or on a machine
; without UAC): then the desktop shell, which runs as the signed-in user,
; starts it (start_as_user.cpp), and without a desktop shell it is not started
; at all, rather than started elevated. Setup for the user alone with the
; user's own rights starts it itself. $0 = 0 when it was started or handed
; over.
Function StartHoplarkAsTheUser
  ${If} $Scope == user
    Call IsAdministrator
    ${If} $0 = 0
      ClearErrors
      Exec '"$INSTDIR\${PROGRAM_FILE}"'
      StrCpy $0 0
      ${IfThen} ${Errors} ${|} StrCpy $0 error ${|}
      ${If} $0 != 0
        DetailPrint "${PRODUCT} could not be started."
      ${EndIf}
      Return
    ${EndIf}
  ${EndIf}
  InitPluginsDir
  File "/oname=$PLUGINSDIR\${START_AS_USER_FILE}" "${START_AS_USER}"
  ClearErrors
  ExecWait '"$PLUGINSDIR\${START_AS_USER_FILE}" "$INSTDIR\${PROGRAM_FILE}"' $0
  ${IfThen} ${Errors} ${|} StrCpy $0 error ${|}
  ${If} $0 != 0
    DetailPrint "${PRODUCT} could not be started as the signed-in user."
  ${EndIf}
FunctionEnd

; The finish page's "Run Hoplark".
Function RunHoplarkAsTheUser
  Call StartHoplarkAsTheUser
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT} could not be started for you from here. Start it from the Start menu."
  ${EndIf}
FunctionEnd

; A silent install that had to close Hoplark starts it again.
Function .onInstSuccess
  ${If} ${Silent}
  ${AndIf} $HoplarkWasRunning = 1
    Call StartHoplarkAsTheUser
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  Call FindTheDataFolder
  ReadRegStr $MachineLocation HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $UserLocation HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $ChosenFolder $INSTDIR
  ${GetParameters} $1
  StrCpy $Relaunched 0
  ClearErrors
  ${GetOptions} $1 "${RELAUNCHED_OPTION}" $0
  ${IfNotThen} ${Errors} ${|} StrCpy $Relaunched 1 ${|}
  StrCpy $IntroSeen 0
  ClearErrors
  ${GetOptions} $1 "${INTRO_SEEN_OPTION}" $0
  ${IfNotThen} ${Errors} ${|} StrCpy $IntroSeen 1 ${|}

  ; The scope: given on the command line, else that of the installed copy
  ; (an upgrade stays where it is), else for everyone.
  StrCpy $ScopeGiven 1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $0
  ${If} ${Errors}
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $0
    ${If} ${Errors}
      StrCpy $ScopeGiven 0
      StrCpy $Scope all
      ${If} $MachineLocation == ""
      ${AndIf} $UserLocation != ""
        StrCpy $Scope user
      ${EndIf}
    ${Else}
      StrCpy $Scope user
    ${EndIf}
  ${Else}
    StrCpy $Scope all
  ${EndIf}
  Call ApplyScope

  ; Without the page that asks, the scope is settled here.
  ${If} $ScopeGiven = 1
  ${OrIf} ${Silent}
    Call OtherScopeInstalled
    ${If} $0 != ""
      MessageBox MB_OK|MB_ICONEXCLAMATION "$0" /SD IDOK
      SetErrorLevel ${EXIT_OTHER_SCOPE}
      Quit
    ${EndIf}
    Call RelaunchForEveryoneIfNeeded
    ${If} $0 != ""
      ${If} $0 == cancelled
        SetErrorLevel 1
      ${ElseIf} $0 == failed
        SetErrorLevel 2
      ${Else}
        SetErrorLevel $0
      ${EndIf}
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------------------
; The scope: for everyone ("all") or for the user alone ("user").

; The settings stay in the common application-data folder in both scopes,
; as the program keeps them there.
!macro DEFINE_FIND_THE_DATA_FOLDER prefix
Function ${prefix}FindTheDataFolder
  SetShellVarContext all
  StrCpy $DataFolder "$APPDATA\${DATA_FOLDER_NAME}"
FunctionEnd
!macroend
!insertmacro DEFINE_FIND_THE_DATA_FOLDER ""
!insertmacro DEFINE_FIND_THE_DATA_FOLDER "un."

; $0 = 1 when setup holds an administrator's rights now (elevated, or a
; machine without UAC, or the system account), else 0.
!macro DEFINE_IS_ADMINISTRATOR prefix
Function ${prefix}IsAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == Admin
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro DEFINE_IS_ADMINISTRATOR ""
!insertmacro DEFINE_IS_ADMINISTRATOR "un."

; The shell folders, the registry root (SHCTX), the folder and the install
; found before follow the scope. An upgrade keeps the choice made before:
; start at sign-in stays off when the earlier install (or an administrator
; since) left the Run value out.
Function ApplyScope
  ${If} $Scope == all
    SetShellVarContext all
    StrCpy $PreviousLocation $MachineLocation
    StrCpy $0 "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    SetShellVarContext current
    StrCpy $PreviousLocation $UserLocation
    StrCpy $0 "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
  ${If} $ChosenFolder != ""
    StrCpy $INSTDIR $ChosenFolder
  ${ElseIf} $PreviousLocation != ""
    StrCpy $INSTDIR $PreviousLocation
  ${Else}
    StrCpy $INSTDIR $0
  ${EndIf}
  !insertmacro SelectSection ${SectionStartAtSignIn}
  ${If} $PreviousLocation != ""
    ClearErrors
    ReadRegStr $0 SHCTX "${RUN_KEY}" "${PRODUCT}"
    ${If} ${Errors}
      !insertmacro UnselectSection ${SectionStartAtSignIn}
    ${EndIf}
  ${EndIf}
FunctionEnd

; $0 = why the chosen scope is refused, or "": two copies of Hoplark for one
; user would fight for one hotkey. A copy for the user alone is refused
; beside one for everyone, and one for everyone beside the user's own.
Function OtherScopeInstalled
  StrCpy $0 ""
  ${If} $Scope == user
  ${AndIf} $MachineLocation != ""
    StrCpy $0 "${PRODUCT} is already installed for everyone on this computer, in $MachineLocation.$\r$\n$\r$\nTwo copies would compete for one hotkey. Use the installed ${PRODUCT}, or have it uninstalled first."
  ${ElseIf} $Scope == all
  ${AndIf} $UserLocation != ""
    StrCpy $0 "${PRODUCT} is already installed for you only, in $UserLocation.$\r$\n$\r$\nTwo copies would compete for one hotkey. Uninstall your copy first, then install ${PRODUCT} for everyone."
  ${EndIf}
FunctionEnd

; Starts this program again with the verb "runas", which asks for consent or
; for an administrator's password, and waits for it. $2 = its parameters.
; $0 = its exit code, "cancelled" when the user declined, or "failed".
!define SEE_MASK_NOCLOSEPROCESS 0x40
!define SEE_MASK_NOASYNC 0x100
!define SEE_MASK_FLAG_NO_UI 0x400
!macro DEFINE_START_AGAIN_ELEVATED prefix
Function ${prefix}StartAgainElevated
  Push $1
  Push $3
  ; SHELLEXECUTEINFOW of 64-bit Windows (112 bytes), with its padding
  ; written out: cbSize, fMask, hwnd, lpVerb, lpFile, lpParameters,
  ; lpDirectory, nShow, (pad), hInstApp, lpIDList, lpClass, hkeyClass,
  ; dwHotKey, (pad), hIcon, hProcess.
  System::Call '*(i 112, i ${SEE_MASK_NOCLOSEPROCESS}|${SEE_MASK_NOASYNC}|${SEE_MASK_FLAG_NO_UI}, p $HWNDPARENT, w "runas", w "$EXEPATH", w r2, p 0, i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r1'
  System::Call 'shell32::ShellExecuteExW(p r1) i .r0 ?e'
  Pop $3  ; the error of the start
  ${If} $0 = 0
    ${If} $3 = ${ERROR_CANCELLED}
      StrCpy $0 cancelled
    ${Else}
      StrCpy $0 failed
    ${EndIf}
  ${Else}
    System::Call '*$1(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r3)'
    ${If} $3 P= 0
      StrCpy $0 failed
    ${Else}
      ; Only the elevated copy's pages are seen from here on.
      ${IfThen} $HWNDPARENT P<> 0 ${|} ShowWindow $HWNDPARENT ${SW_HIDE} ${|}
      System::Call 'kernel32::WaitForSingleObject(p r3, i -1)'
      System::Call 'kernel32::GetExitCodeProcess(p r3, *i .r0)'
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
  ${EndIf}
  System::Free $1
  Pop $3
  Pop $1
FunctionEnd
!macroend
!insertmacro DEFINE_START_AGAIN_ELEVATED ""
!insertmacro DEFINE_START_AGAIN_ELEVATED "un."

; An install for everyone needs an administrator's rights. Without them,
; setup starts itself again with them, for everyone, silent when it is, in
; the folder given (/D= comes last, as it must), and ends with its exit code.
; $0 = that exit code, "cancelled", "failed", or "" when setup goes on here.
; A setup that was started again goes on as it is: it never asks twice.
Function RelaunchForEveryoneIfNeeded
  StrCpy $0 ""
  ${If} $Scope != all
  ${OrIf} $Relaunched = 1
    Return
  ${EndIf}
  Call IsAdministrator
  ${If} $0 = 1
    StrCpy $0 ""
    Return
  ${EndIf}
  Push $2
  StrCpy $2 "/AllUsers ${RELAUNCHED_OPTION}"
  ${IfThen} $IntroSeen = 1 ${|} StrCpy $2 "$2 ${INTRO_SEEN_OPTION}" ${|}
  ${IfThen} ${Silent} ${|} StrCpy $2 "/S $2" ${|}
  ${IfThen} $ChosenFolder != "" ${|} StrCpy $2 "$2 /D=$ChosenFolder" ${|}
  Call StartAgainElevated
  Pop $2
FunctionEnd

Function SkipWhenIntroSeen
  ${IfThen} $IntroSeen = 1 ${|} Abort ${|}
FunctionEnd

; For everyone or for me only, on a page of its own; skipped when the
; command line chose. The choice starts as the installed copy's scope.
Function ScopePage
  ${IfThen} $ScopeGiven = 1 ${|} Abort ${|}
  !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for which users to install ${PRODUCT}."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 12u "Install ${PRODUCT}:"
  Pop $0
  ${NSD_CreateRadioButton} 0 18u 100% 12u "For &everyone who uses this computer"
  Pop $ScopeEveryone
  ${NSD_CreateLabel} 12u 32u -12u 24u "Into Program Files; it starts for every user who signs in. Needs administrator rights."
  Pop $0
  ${NSD_CreateRadioButton} 0 62u 100% 12u "For &me only"
  Pop $ScopeMeOnly
  ${NSD_CreateLabel} 12u 76u -12u 24u "Into your own folder, for you alone. Needs no administrator rights."
  Pop $0
  ${If} $Scope == user
    ${NSD_Check} $ScopeMeOnly
  ${Else}
    ${NSD_Check} $ScopeEveryone
  ${EndIf}
  ${NSD_OnClick} $ScopeEveryone ShowWhetherNextElevates
  ${NSD_OnClick} $ScopeMeOnly ShowWhetherNextElevates
  Push 0
  Call ShowWhetherNextElevates
  nsDialogs::Show
FunctionEnd

; The shield on Next while it will ask for an administrator's rights.
Function ShowWhetherNextElevates
  Pop $0  ; the clicked control, when called as a click handler
  GetDlgItem $1 $HWNDPARENT 1
  ${NSD_GetState} $ScopeEveryone $0
  ${If} $0 = ${BST_CHECKED}
  ${AndIf} $Relaunched = 0
    Call IsAdministrator
    IntOp $0 $0 !
  ${Else}
    StrCpy $0 0
  ${EndIf}
  SendMessage $1 ${BCM_SETSHIELD} 0 $0
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $ScopeMeOnly $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $Scope user
  ${Else}
    StrCpy $Scope all
  ${EndIf}
  Call ApplyScope
  Call OtherScopeInstalled
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$0"
    Abort
  ${EndIf}
  StrCpy $IntroSeen 1
  Call RelaunchForEveryoneIfNeeded
  ${If} $0 == cancelled
  ${OrIf} $0 == failed
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} can be installed for everyone only with an administrator's rights, and Windows did not give them to Setup.$\r$\n$\r$\nTry again, or install ${PRODUCT} for you only."
    Abort
  ${ElseIf} $0 != ""
    ; The elevated setup did the install, with its own pages.
    SetErrorLevel $0
    Quit
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------------------
; Rights. The Run value starts the installed program in every account, so no
; standard user may change what is in its folder; the settings are shared by
; every account, so every user may change them.

; $0 = 1 when the path $0 is a link (a junction or a symbolic link), else 0.
; Rights set on a link would be set on whatever it points to.
Function IsLink
  System::Call 'kernel32::GetFileAttributesW(w r0) i .r0'
  ${If} $0 = ${INVALID_FILE_ATTRIBUTES}
    StrCpy $0 0
  ${Else}
    IntOp $0 $0 & ${FILE_ATTRIBUTE_REPARSE_POINT}
    ${IfThen} $0 <> 0 ${|} StrCpy $0 1 ${|}
  ${EndIf}
FunctionEnd

; $0 = what the install folder is now: "new" (not there), "empty", "ours"
; (it holds Hoplark), "foreign" (it holds other files) or "link".
Function InstallFolderState
  StrCpy $0 "$INSTDIR"
  Call IsLink
  ${If} $0 = 1
    StrCpy $0 link
    Return
  ${EndIf}
  ${DirState} "$INSTDIR" $0
  ${If} $0 = -1
    StrCpy $0 new
  ${ElseIf} $0 = 0
    StrCpy $0 empty
  ${ElseIf} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    StrCpy $0 ours
  ${ElseIf} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
    ; The uninstaller alone (the program already gone) makes the folder ours
    ; only where an install is on record: any other program may have an
    ; uninstall.exe, and its folder would lose its rights.
    StrCpy $0 foreign
    ${IfThen} "$INSTDIR" == "$MachineLocation" ${|} StrCpy $0 ours ${|}
    ${IfThen} "$INSTDIR" == "$UserLocation" ${|} StrCpy $0 ours ${|}
  ${Else}
    StrCpy $0 foreign
  ${EndIf}
FunctionEnd

; For everyone, the folder's rights are made those of Program Files, and
; other programs' files in it would lose the rights they had; in either
; scope, the uninstaller removes the folder it installed into. A folder
; holding other files is refused, and the user chooses another.
Function RefuseAForeignFolder
  Call InstallFolderState
  ${If} $0 == foreign
  ${AndIf} $Scope == all
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PRODUCT}: Setup lets only administrators change the files in its folder."
    Abort
  ${ElseIf} $0 == foreign
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PRODUCT}."
    Abort
  ${ElseIf} $0 == link
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR is a link to another folder.$\r$\n$\r$\nChoose a new or empty folder for ${PRODUCT}."
    Abort
  ${EndIf}
FunctionEnd

; For everyone, gives the install folder the rights of Program Files
; wherever it is: protected from inheritance (a folder elsewhere inherits write rights for
; Users), Administrators and SYSTEM full control, Users read and execute, for
; the folder and everything in it. Administrators own them, and no other
; entry is kept: a folder or file made earlier by a standard user keeps no
; right of its maker. For the user alone, the folder is the user's own and
; keeps the rights it inherits from the user's profile. In either scope, a
; folder that holds other files, or a link, is refused (exit code 2), its
; rights untouched.
Function PrepareInstallFolder
  Call InstallFolderState
  ${If} $0 == foreign
  ${OrIf} $0 == link
    DetailPrint "$INSTDIR is a link or holds other files; nothing was changed."
    SetErrorLevel 2
    Abort "$INSTDIR is a link or holds other files."
  ${EndIf}
  ${If} $Scope == user
    CreateDirectory "$INSTDIR"
    Return
  ${EndIf}
  ${IfThen} $0 == empty ${|} RMDir "$INSTDIR" ${|}
  CreateDirectory "$INSTDIR"
  ; /L: never through a link that appeared meanwhile.
  nsExec::Exec '${ICACLS} "$INSTDIR" /setowner ${ADMINISTRATORS} /T /L /Q'
  Pop $0
  ${If} $0 == 0
    nsExec::Exec '${ICACLS} "$INSTDIR" /reset /T /L /Q'  ; every entry of its own goes
    Pop $0
  ${EndIf}
  ${If} $0 == 0
    nsExec::Exec '${ICACLS} "$INSTDIR" /inheritance:r /grant:r ${ADMINISTRATORS}:(OI)(CI)F ${SYSTEM_ACCOUNT}:(OI)(CI)F ${USERS}:(OI)(CI)RX /L /Q'
    Pop $0
  ${EndIf}
  ${If} $0 != 0
    DetailPrint "The rights of $INSTDIR could not be set."
    RMDir "$INSTDIR"  ; only when empty: a folder setup made
    SetErrorLevel 2
    Abort "The rights of $INSTDIR could not be set."
  ${EndIf}
FunctionEnd

; Every account may change the settings: Users may modify the files in the
; data folder, and the files made in it inherit that right, beside the rights
; of Administrators, SYSTEM and the file's creator that ProgramData hands
; down. The folder itself is not theirs to delete or replace (they may add
; files to it, as ProgramData lets them). Set at every install, so that a
; folder made by an earlier version, and the settings file in it, get it too.
; A failure leaves the program working for the account that saves first.
Function ShareTheDataFolder
  ; Any user may make a folder in ProgramData, a link among them: a link in
  ; the folder's place goes (the link, not what it points to), so that the
  ; right below lands on no other folder.
  StrCpy $0 "$APPDATA\${DATA_FOLDER_NAME}"
  Call IsLink
  ${IfThen} $0 = 1 ${|} RMDir "$APPDATA\${DATA_FOLDER_NAME}" ${|}
  CreateDirectory "$APPDATA\${DATA_FOLDER_NAME}"
  nsExec::Exec '${ICACLS} "$APPDATA\${DATA_FOLDER_NAME}" /grant ${USERS}:(OI)(IO)M /L /Q'
  Pop $0
  ${If} $0 != 0
    DetailPrint "The rights of $APPDATA\${DATA_FOLDER_NAME} could not be set: other accounts may not be able to change the hotkey."
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------------------

; An install in another folder goes first, by its own uninstaller run in
; place, so that neither its files nor its uninstaller (which would remove
; this install's entries) linger. The settings stay.
Function RemovePreviousInstallElsewhere
  ${If} $PreviousLocation == ""
  ${OrIf} $PreviousLocation == $INSTDIR
    Return
  ${EndIf}
  ${IfNot} ${FileExists} "$PreviousLocation\${UNINSTALLER_FILE}"
    Return
  ${EndIf}
  DetailPrint "Removing ${PRODUCT} from $PreviousLocation..."
  ClearErrors
  ExecWait '"$PreviousLocation\${UNINSTALLER_FILE}" /S _?=$PreviousLocation' $0
  ${If} ${Errors}
  ${OrIf} $0 <> 0
    DetailPrint "The earlier install in $PreviousLocation could not be removed."
    Return
  ${EndIf}
  Delete "$PreviousLocation\${UNINSTALLER_FILE}"
  RMDir "$PreviousLocation"
FunctionEnd

; ---------------------------------------------------------------------------

; The uninstall for the user alone when the user's own entry names this
; folder; any other is for everyone, as before, and needs an administrator's
; rights: without them, the uninstaller starts itself again with them and
; ends with its exit code. The entries, the shortcut and the Run value go
; only with the install whose entry names this folder: an uninstaller run
; from another account's view (its own entry is in another HKCU) must not
; take away the install for everyone that lives elsewhere.
Function un.onInit
  SetRegView 64
  Call un.FindTheDataFolder
  ReadRegStr $MachineLocation HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $UserLocation HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $OwnsEntries 1
  ${If} $UserLocation != ""
  ${AndIf} $UserLocation == $INSTDIR
    StrCpy $Scope user
    SetShellVarContext current
    Return
  ${EndIf}
  ${If} $MachineLocation != $INSTDIR
    StrCpy $OwnsEntries 0
  ${EndIf}
  StrCpy $Scope all
  SetShellVarContext all
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "${RELAUNCHED_OPTION}" $0
  ${IfNot} ${Errors}
    Return  ; never asks twice
  ${EndIf}
  Call un.IsAdministrator
  ${IfThen} $0 = 1 ${|} Return ${|}
  ; "_?=" comes last: the copy runs in place of this one, on this folder.
  StrCpy $2 "${RELAUNCHED_OPTION} _?=$INSTDIR"
  ${IfThen} ${Silent} ${|} StrCpy $2 "/S $2" ${|}
  Call un.StartAgainElevated
  ${If} $0 == cancelled
    SetErrorLevel 1
  ${ElseIf} $0 == failed
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} is installed for everyone and can be uninstalled only with an administrator's rights, which Windows did not give." /SD IDOK
    SetErrorLevel 2
  ${Else}
    SetErrorLevel $0
  ${EndIf}
  Quit
FunctionEnd

Section "Uninstall"
  Call un.CloseRunningHoplark

  !insertmacro PROGRAM_FILES REMOVE_FILE
  Delete "$INSTDIR\${PROBE_FILE}"
  Delete /REBOOTOK "$INSTDIR\${UNINSTALLER_FILE}"
  ; A program file that is neither gone nor due to go at the restart keeps
  ; the entry, so that the uninstall can be run again.
  ${If} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
  ${AndIfNot} ${RebootFlag}
    SetErrorLevel 2
    Abort "Could not remove $INSTDIR\${PROGRAM_FILE}."
  ${EndIf}
  ${If} ${RebootFlag}
    DetailPrint "Some files are in use; they are removed when Windows restarts."
  ${EndIf}
  ${If} $OwnsEntries = 1
    Delete "$SMPROGRAMS\${SHORTCUT_FILE}"
    DeleteRegValue SHCTX "${RUN_KEY}" "${PRODUCT}"
    DeleteRegValue SHCTX "${STARTUP_APPROVED_KEY}" "${PRODUCT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}

  ; The settings belong to the users: they go only when the user says so, and
  ; never in a silent uninstall. Only the program's own files are deleted.
  ; Both scopes keep them in the one shared folder: while a copy of the other
  ; scope is installed, they are that copy's too, and stay.
  ${If} $Scope == all
    StrCpy $0 $UserLocation
  ${Else}
    StrCpy $0 $MachineLocation
  ${EndIf}
  ${If} $0 != ""
    DetailPrint "${PRODUCT} is also installed in $0: its settings stay."
  ${ElseIf} ${FileExists} "$DataFolder\${SETTINGS_FILE}"
  ${OrIf} ${FileExists} "$DataFolder\${FIRST_START_RECORD}"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Remove ${PRODUCT}'s settings as well?$\r$\n$\r$\nThey are kept in $DataFolder and would be used again if ${PRODUCT} is installed later." \
      /SD IDNO IDNO keepSettings
      Delete "$DataFolder\${SETTINGS_FILE}"
      Delete "$DataFolder\${FIRST_START_RECORD}"
      RMDir "$DataFolder"
    keepSettings:
  ${EndIf}

  ; Last, and only when empty: the folder may have held other files before.
  RMDir "$INSTDIR"
SectionEnd
