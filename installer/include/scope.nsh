; The scope: for everyone ("all") or for the user alone ("user"), and the
; administrator's rights an install for everyone needs.

; Settles the scope from the command line and the installs found; without
; the page that asks, refuses the other scope or starts setup again with
; the rights here.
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
    StrCpy $0 "$PROGRAMFILES64\${PROGRAM_NAME}"
  ${Else}
    SetShellVarContext current
    StrCpy $PreviousLocation $UserLocation
    StrCpy $0 "$LOCALAPPDATA\Programs\${PROGRAM_NAME}"
  ${EndIf}
  ${If} $ChosenFolder != ""
    StrCpy $INSTDIR $ChosenFolder
  ${ElseIf} $PreviousLocation != ""
    StrCpy $INSTDIR $PreviousLocation
  ${Else}
    StrCpy $INSTDIR $0
  ${EndIf}
  ; The defaults first: the page may have changed the scope, and a scope
  ; without an install keeps them.
  !insertmacro SelectSection ${SectionStartAtSignIn}
  ${MementoSectionRestore}
FunctionEnd

; $0 = why the chosen scope is refused, or "": two copies of Hoplark for one
; user would fight for one hotkey. A copy for the user alone is refused
; beside one for everyone, and one for everyone beside the user's own.
Function OtherScopeInstalled
  StrCpy $0 ""
  ${If} $Scope == user
  ${AndIf} $MachineLocation != ""
    StrCpy $0 "${PROGRAM_NAME} is already installed for everyone on this computer, in $MachineLocation.$\r$\n$\r$\nTwo copies would compete for one hotkey. Use the installed ${PROGRAM_NAME}, or have it uninstalled first."
  ${ElseIf} $Scope == all
  ${AndIf} $UserLocation != ""
    StrCpy $0 "${PROGRAM_NAME} is already installed for you only, in $UserLocation.$\r$\n$\r$\nTwo copies would compete for one hotkey. Uninstall your copy first, then install ${PROGRAM_NAME} for everyone."
  ${ElseIf} $Scope == all
    Call AnotherAccountsOwnInstall
    ${If} $0 != ""
      StrCpy $0 "${PROGRAM_NAME} is already installed for another user of this computer only, in $0.$\r$\n$\r$\nTwo copies would compete for one hotkey when that user signs in. Have that copy uninstalled first, then install ${PROGRAM_NAME} for everyone."
    ${EndIf}
  ${EndIf}
FunctionEnd

; $0 = the folder of an install for one user alone found in another
; account's registry, or "". Only the hives loaded now can be read (the
; accounts signed in, and those whose programs run), and only with an
; administrator's rights, which setup for everyone has by the time it
; installs: the copy of an account that is signed out stays unseen, and
; both start at its sign-in, where the second finds the first running.
Function AnotherAccountsOwnInstall
  Push $1
  Push $2
  StrCpy $1 0
  ${Do}
    EnumRegKey $2 HKU "" $1
    ${If} $2 == ""
      StrCpy $0 ""
      ${ExitDo}
    ${EndIf}
    IntOp $1 $1 + 1
    ClearErrors
    ReadRegStr $0 HKU "$2\${UNINSTALL_KEY}" "InstallLocation"
    ${IfThen} $0 != "" ${|} ${ExitDo} ${|}
  ${Loop}
  ClearErrors
  Pop $2
  Pop $1
FunctionEnd

; Starts a program again with the verb "runas", which asks for consent or
; for an administrator's password, and waits for it: setup itself, or for the
; uninstaller its installed copy ($ElevatedProgram: never the copy NSIS runs
; from the user's temporary folder, which the user may change before the
; consent is given). $2 = its parameters.
; $0 = its exit code, "cancelled" when the user declined, or "failed".
!define SEE_MASK_NOCLOSEPROCESS 0x40
!define SEE_MASK_NOASYNC 0x100
!define SEE_MASK_FLAG_NO_UI 0x400
!define ERROR_CANCELLED 1223
!macro DEFINE_START_AGAIN_ELEVATED prefix
Function ${prefix}StartAgainElevated
  Push $1
  Push $3
  ; SHELLEXECUTEINFOW of 64-bit Windows (112 bytes), with its padding
  ; written out: cbSize, fMask, hwnd, lpVerb, lpFile, lpParameters,
  ; lpDirectory, nShow, (pad), hInstApp, lpIDList, lpClass, hkeyClass,
  ; dwHotKey, (pad), hIcon, hProcess.
  System::Call '*(i 112, i ${SEE_MASK_NOCLOSEPROCESS}|${SEE_MASK_NOASYNC}|${SEE_MASK_FLAG_NO_UI}, p $HWNDPARENT, w "runas", w "$ElevatedProgram", w r2, p 0, i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r1'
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
  StrCpy $ElevatedProgram $EXEPATH
  Call StartAgainElevated
  Pop $2
FunctionEnd
