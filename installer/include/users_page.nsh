; The page that asks for whom to install, and the welcome and licence that an
; elevated copy skips.

Function SkipWhenIntroSeen
  ${IfThen} $IntroSeen = 1 ${|} Abort ${|}
FunctionEnd

; For everyone or for me only, on a page of its own; skipped when the
; command line chose. The choice starts as the installed copy's scope.
Function ScopePage
  ${IfThen} $ScopeGiven = 1 ${|} Abort ${|}
  !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for which users to install ${PROGRAM_NAME}."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 12u "Install ${PROGRAM_NAME}:"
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
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PROGRAM_NAME} can be installed for everyone only with an administrator's rights, and Windows did not give them to Setup.$\r$\n$\r$\nTry again, or install ${PROGRAM_NAME} for you only."
    Abort
  ${ElseIf} $0 != ""
    ; The elevated setup did the install, with its own pages.
    SetErrorLevel $0
    Quit
  ${EndIf}
FunctionEnd
