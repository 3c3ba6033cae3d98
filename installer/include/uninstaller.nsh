; The uninstaller: its scope, its rights, and the settings it may remove.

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
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PROGRAM_NAME} is installed for everyone and can be uninstalled only with an administrator's rights, which Windows did not give." /SD IDOK
    SetErrorLevel 2
  ${Else}
    SetErrorLevel $0
  ${EndIf}
  Quit
FunctionEnd

; The settings belong to the users: they go only when the user says so, and
; never in a silent uninstall. Only the program's own files are deleted.
; Both scopes keep them in the one shared folder: while a copy of the other
; scope is installed, they are that copy's too, and stay.
Function un.RemoveSettingsWhenAsked
  ${If} $Scope == all
    StrCpy $0 $UserLocation
  ${Else}
    StrCpy $0 $MachineLocation
  ${EndIf}
  Push $0
  StrCpy $0 $DataFolder
  Call un.PathKind
  StrCpy $1 $0
  Pop $0
  ${If} $0 != ""
    DetailPrint "${PROGRAM_NAME} is also installed in $0: its settings stay."
  ${ElseIf} $1 != folder
    ; A link in its place: what it points to is not Hoplark's to delete.
    ${IfThen} $1 != none ${|} DetailPrint "$DataFolder is not a folder: nothing in it was removed." ${|}
  ${ElseIf} ${FileExists} "$DataFolder\${SETTINGS_FILE}"
  ${OrIf} ${FileExists} "$DataFolder\${FIRST_START_RECORD}"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Remove ${PROGRAM_NAME}'s settings as well?$\r$\n$\r$\nThey are kept in $DataFolder and would be used again if ${PROGRAM_NAME} is installed later." \
      /SD IDNO IDNO keepSettings
      ; The question waits on the user: look again at what stands there now.
      StrCpy $0 $DataFolder
      Call un.PathKind
      StrCmp $0 folder 0 keepSettings
      Delete "$DataFolder\${SETTINGS_FILE}"
      Delete "$DataFolder\${FIRST_START_RECORD}"
      RMDir "$DataFolder"
    keepSettings:
  ${EndIf}
FunctionEnd
