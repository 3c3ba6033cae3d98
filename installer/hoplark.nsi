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
;   START_AS_USER  the helper that starts Hoplark as the signed-in user
;   TIME_STAMP_COMMAND  the command that sets the time stamp in the header
;                  of the file named after it to the last commit's
;   SIGN_COMMAND   (when the build signs) the command that signs the file
;                  named after it, in place
;
; Exit codes, for silent installs: 0 done; 1 cancelled by the user; 2 not
; done (among others: a running Hoplark could not be closed).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel admin
; A file that cannot be written fails the install: never skipped (a silent
; install would otherwise skip it itself and report success).
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include Sections.nsh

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

  Call ShareTheDataFolder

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
  ; Only our files: the folder may hold others.
  StrCpy $0 0
  !insertmacro PROGRAM_FILES ADD_FILE_SIZE
  !insertmacro ADD_FILE_SIZE "${UNINSTALLER_FILE}"
  IntOp $0 $0 / 1024
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; A value under the machine's Run key rather than a shortcut in the common
; Startup folder: it starts the program for every user who signs in, as the
; per-machine install is for every user, and no shortcut is left for a user
; to delete or break by hand. Turning it off in the system's list of start-up
; programs takes an administrator and then holds for every user.
Section "Start ${PRODUCT} when I sign in" SectionStartAtSignIn
  WriteRegStr HKLM "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${PROGRAM_FILE}"'
SectionEnd

; Setup runs with an administrator's rights; Hoplark must not: the pages it
; opens would run so too, and an elevated Hoplark would own the mutex and lock
; out the user's own copy. The desktop shell, which runs as the signed-in user,
; starts it (start_as_user.cpp); without a desktop shell it is not started at
; all, rather than started elevated. $0 = 0 when it was handed over.
Function StartHoplarkAsTheUser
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
  SetShellVarContext all
  SetRegView 64
  ReadRegStr $PreviousLocation HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ; An upgrade keeps the choice made before: start at sign-in stays off when
  ; the earlier install (or an administrator since) left the Run value out.
  ${If} $PreviousLocation != ""
    ClearErrors
    ReadRegStr $0 HKLM "${RUN_KEY}" "${PRODUCT}"
    ${If} ${Errors}
      !insertmacro UnselectSection ${SectionStartAtSignIn}
    ${EndIf}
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
  ${OrIf} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
    StrCpy $0 ours
  ${Else}
    StrCpy $0 foreign
  ${EndIf}
FunctionEnd

; The folder's rights are made those of Program Files, and other programs'
; files in it would lose the rights they had: a folder holding other files
; is refused, and the user chooses another.
Function RefuseAForeignFolder
  Call InstallFolderState
  ${If} $0 == foreign
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PRODUCT}: Setup lets only administrators change the files in its folder."
    Abort
  ${ElseIf} $0 == link
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR is a link to another folder.$\r$\n$\r$\nChoose a new or empty folder for ${PRODUCT}."
    Abort
  ${EndIf}
FunctionEnd

; Gives the install folder the rights of Program Files wherever it is:
; protected from inheritance (a folder elsewhere inherits write rights for
; Users), Administrators and SYSTEM full control, Users read and execute, for
; the folder and everything in it. Administrators own them, and no other
; entry is kept: a folder or file made earlier by a standard user keeps no
; right of its maker. A folder that holds other files, or a link, is refused
; (exit code 2), its rights untouched.
Function PrepareInstallFolder
  Call InstallFolderState
  ${If} $0 == foreign
  ${OrIf} $0 == link
    DetailPrint "$INSTDIR is a link or holds other files; nothing was changed."
    SetErrorLevel 2
    Abort "$INSTDIR is a link or holds other files."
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

Function un.onInit
  SetShellVarContext all
  SetRegView 64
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
  Delete "$SMPROGRAMS\${SHORTCUT_FILE}"
  DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"
  DeleteRegValue HKLM "${STARTUP_APPROVED_KEY}" "${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; The settings belong to the users: they go only when the user says so, and
  ; never in a silent uninstall. Only the program's own files are deleted.
  ${If} ${FileExists} "$APPDATA\${DATA_FOLDER_NAME}\${SETTINGS_FILE}"
  ${OrIf} ${FileExists} "$APPDATA\${DATA_FOLDER_NAME}\${FIRST_START_RECORD}"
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
