; The Hoplark setup program. It installs for everyone (into Program
; Files\Hoplark, with administrator rights) or for the user alone (into
; %LOCALAPPDATA%\Programs\Hoplark, without them): a Start-menu shortcut, start
; at sign-in (chosen by default) and an uninstaller listed among the installed
; programs, each in the machine's or in the user's own places.
;
; The build passes:
;   VERSION, VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH  the program's version
;   PROGRAM_NAME, PROGRAM_FILE, HELP_FILE, DATA_FOLDER_NAME, SETTINGS_FILE,
;   FIRST_START_RECORD, PROBE_FILE, SINGLE_INSTANCE_MUTEX, *_WINDOW_CLASS,
;             RUN_KEY, RUN_VALUE_NAME, UNINSTALL_KEY  the names the program
;             and setup share (cmake/hoplark_shared_names.cmake)
;   DIST      the ready program folder (hoplark.exe and the files beside it)
;   ICON      the program's icon
;   WEBSITE   the maker's web site
;   OUTFILE   the setup program to write
;   START_AS_USER  the helper that starts Hoplark as the signed-in user
;   SETUP_HELPER   setup's helper (setup_helper.nsh)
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
!addincludedir "${__FILEDIR__}/include"

; Setup's own names; those it shares with the program come from the build.
!define PUBLISHER "The Hoplark developers"
!define UNINSTALLER_FILE "uninstall.exe"
; Lies in the install folder from the moment setup has made it ready until
; its files are in: the folder is then not empty, and the copy of an
; uninstaller that has just run there removes neither it nor anything in it
; (un.CleanUpAfterTheUninstall).
!define SETUP_MARK_FILE "setup-at-work.tmp"
; Lies beside an uninstaller that has uninstalled Hoplark from its folder
; and left its own file to its copy: until the copy has removed both, the
; folder is still Hoplark's for a new setup (InstallFolderState), which
; needs no entry for it.
!define UNINSTALLED_MARK_FILE "uninstalled.tmp"
; Where the system records that a user turned a Run value off.
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
; Setup's own exit code when Hoplark is installed in the other scope.
!define EXIT_OTHER_SCOPE 3

Name "${PROGRAM_NAME}"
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

BrandingText "${PROGRAM_NAME} ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.${VERSION_PATCH}"
VIFileVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.${VERSION_PATCH}"
VIAddVersionKey /LANG=1033 "ProductName" "${PROGRAM_NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PROGRAM_NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

; ---------------------------------------------------------------------------
; What setup and the uninstaller know as they run.

; 1 once setup has closed a running Hoplark: a silent install starts it again.
Var HoplarkWasRunning

; The scope: for everyone ("all") or for the user alone ("user"). The
; uninstaller finds its own from the entry that names its folder.
Var Scope
Var ScopeGiven       ; 1 when the command line chose it
Var Relaunched       ; 1 in setup (or the uninstaller) started again with those rights
Var ElevatedProgram  ; the program started again with them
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

; The install found when setup started: its folder, or "".
Var PreviousLocation

; ---------------------------------------------------------------------------
; Pages.

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "Setup will install ${PROGRAM_NAME} ${VERSION} on this computer.$\r$\n$\r$\n${PROGRAM_NAME} opens the web address you copied when you press its hotkey (Ctrl+1 unless you choose another). It waits in the notification area of the taskbar.$\r$\n$\r$\nIf ${PROGRAM_NAME} is running, Setup closes it first.$\r$\n$\r$\n$_CLICK"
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
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PROGRAM_NAME}"
!define MUI_FINISHPAGE_RUN_FUNCTION RunHoplarkAsTheUser
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---------------------------------------------------------------------------
; Each concern in its own file.

!include running_copy.nsh       ; closing a running Hoplark
!include setup_helper.nsh       ; setup's helper: programs of every session
!include program_files.nsh      ; the files installed and removed
!include access_rights.nsh      ; the install folder's and the data folder's rights
!include shortcuts.nsh          ; every shortcut, made and removed in one place
!include uninstall_entry.nsh    ; the entry among the installed programs
!include previous_install.nsh   ; an earlier install in another folder
!include start_as_user.nsh      ; starting Hoplark as the signed-in user
!include remembered_choices.nsh ; choices kept across upgrades (Memento)

; ---------------------------------------------------------------------------
; Sections.

Section "${PROGRAM_NAME}" SectionProgram
  SectionIn RO
  ${If} $Scope == all
    Call RefuseADataFolderThatIsNotAFolder
  ${EndIf}
  ; Every program that holds the folder's files, in any session, may be
  ; closed, or setup stops here; this session's Hoplark closes as before
  ; (its editor, About window and message boxes first), then the rest.
  StrCpy $0 check
  Call CloseHoldersInEverySession
  Call CloseRunningHoplark
  StrCpy $0 close
  Call CloseHoldersInEverySession
  Call PrepareInstallFolder
  ; For the user alone setup may not change a data folder that another
  ; account made: the program makes the folder itself, with the rights that
  ; share it, when it is not there.
  ${If} $Scope == all
    Call MakeTheDataFolderSetupsOwn
  ${EndIf}
  Call RemovePreviousInstallElsewhere

  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES INSTALL_FILE
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  ${If} ${Errors}
    SetErrorLevel 2
    Abort "Could not write $INSTDIR\${UNINSTALLER_FILE}."
  ${EndIf}

  !insertmacro MAKE_SHORTCUTS
  ; Chosen again at each install: the next section writes it back when chosen.
  DeleteRegValue SHCTX "${RUN_KEY}" "${RUN_VALUE_NAME}"
  Call WriteUninstallEntry
  Delete "$INSTDIR\${UNINSTALLED_MARK_FILE}"
  Delete "$INSTDIR\${SETUP_MARK_FILE}"
SectionEnd

; A value under the Run key rather than a shortcut in a Startup folder: no
; shortcut is left for a user to delete or break by hand. For everyone, the
; machine's Run key starts the program for every user who signs in, and
; turning it off in the system's list of start-up programs takes an
; administrator and then holds for every user; for the user alone, the
; user's own Run key.
${MementoSection} "Start ${PROGRAM_NAME} when I sign in" SectionStartAtSignIn
  WriteRegStr SHCTX "${RUN_KEY}" "${RUN_VALUE_NAME}" '"$INSTDIR\${PROGRAM_FILE}"'
${MementoSectionEnd}
${MementoSectionDone}

; A silent install that had to close Hoplark starts it again, whether it
; succeeded or failed.
Function .onInstSuccess
  ${MementoSectionSave}  ; a no-op: the sections' own work is the record
  ${If} ${Silent}
  ${AndIf} $HoplarkWasRunning = 1
    Call StartHoplarkAsTheUser
  ${EndIf}
FunctionEnd
Function .onInstFailed
  Delete "$INSTDIR\${SETUP_MARK_FILE}"
  ${If} ${Silent}
  ${AndIf} $HoplarkWasRunning = 1
    ; An upgrade into another folder may have failed before it wrote there:
    ; the program is still where it was.
    ${IfNot} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    ${AndIf} $PreviousLocation != ""
      StrCpy $INSTDIR $PreviousLocation
    ${EndIf}
    Call StartHoplarkAsTheUser
  ${EndIf}
FunctionEnd

; After the sections, whose ids they use.
!include scope.nsh              ; for everyone or for the user alone; elevation
!include users_page.nsh         ; the page that asks

Section "Uninstall"
  StrCpy $0 check
  Call un.CloseHoldersInEverySession
  Call un.CloseRunningHoplark
  StrCpy $0 close
  Call un.CloseHoldersInEverySession

  !insertmacro PROGRAM_FILES REMOVE_FILE
  Delete "$INSTDIR\${PROBE_FILE}"
  Delete "$INSTDIR\${SETUP_MARK_FILE}"  ; from a setup that failed
  ; A program file that is neither gone nor due to go at the restart keeps
  ; the entry, and the uninstaller, so that the uninstall can be run again.
  ${If} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
  ${AndIfNot} ${RebootFlag}
    SetErrorLevel 2
    Abort "Could not remove $INSTDIR\${PROGRAM_FILE}."
  ${EndIf}
  ; Run in place, the uninstaller holds its own file: a copy removes it
  ; afterwards (un.onUninstSuccess).
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  ${If} ${RebootFlag}
    DetailPrint "Some files are in use; they are removed when Windows restarts."
  ${EndIf}
  ${If} $OwnsEntries = 1
    !insertmacro REMOVE_SHORTCUTS
    DeleteRegValue SHCTX "${RUN_KEY}" "${RUN_VALUE_NAME}"
    DeleteRegValue SHCTX "${STARTUP_APPROVED_KEY}" "${RUN_VALUE_NAME}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
  Call un.RemoveSettingsWhenAsked

  ; Last, and only when empty: the folder may have held other files before.
  RMDir "$INSTDIR"
SectionEnd

!include uninstaller.nsh        ; its scope, and the settings
