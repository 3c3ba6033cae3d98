; The uninstaller: its scope, its rights, and the settings it may remove.

; The uninstall for the user alone when the user's own entry names this
; folder; any other is for everyone, as before, and needs an administrator's
; rights: without them, the uninstaller starts itself again with them and
; ends with its exit code. The entries, the shortcut and the Run value go
; only with the install whose entry names this folder: an uninstaller run
; from another account's view (its own entry is in another HKCU) must not
; take away the install for everyone that lives elsewhere.
; Given to the installed uninstaller started with an administrator's rights:
; it copies itself into a folder that only administrators may write, runs
; that copy on this folder, waits for it, removes it and ends with its exit
; code. Run in place, it could not remove its own file; run from the user's
; temporary folder, as NSIS would copy it, it would run what the user may
; have changed.
!define PRIVATE_COPY_OPTION "/PrivateCopy"
; Given to that copy once the uninstall is done (un.CleanUpAfterTheUninstall).
!define CLEAN_UP_OPTION "/CleanUpAfter="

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
  ${GetOptions} $1 "${CLEAN_UP_OPTION}" $0
  ${IfNotThen} ${Errors} ${|} Call un.CleanUpAfterTheUninstall ${|}
  ClearErrors
  ${GetOptions} $1 "${RELAUNCHED_OPTION}" $0
  ${IfNot} ${Errors}
    ClearErrors
    ${GetOptions} $1 "${PRIVATE_COPY_OPTION}" $0
    ${IfNotThen} ${Errors} ${|} Call un.RunFromAPrivateCopy ${|}
    Return  ; never asks twice
  ${EndIf}
  Call un.IsAdministrator
  ${IfThen} $0 = 1 ${|} Return ${|}
  ; The installed copy, in the folder only administrators may change, gets
  ; the rights; it runs the uninstall from a copy of its own in a folder
  ; only administrators may write (un.RunFromAPrivateCopy). "_?=" comes
  ; last: it runs in place, on this folder.
  StrCpy $2 "${RELAUNCHED_OPTION} ${PRIVATE_COPY_OPTION} _?=$INSTDIR"
  ${IfThen} ${Silent} ${|} StrCpy $2 "/S $2" ${|}
  StrCpy $ElevatedProgram "$INSTDIR\${UNINSTALLER_FILE}"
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

;   (un.onInit gives the installed copy PRIVATE_COPY_OPTION.)
Function un.RunFromAPrivateCopy
  InitPluginsDir  ; before the report's path is named
  StrCpy $0 `private-copy "$EXEPATH" "$PLUGINSDIR\${SETUP_HELPER_REPORT}"`
  StrCpy $1 30000
  Call un.RunSetupHelper
  ${If} $0 != 0
  ${OrIf} $1 == ""
    MessageBox MB_OK|MB_ICONSTOP "Setup could not prepare the uninstall. Nothing was changed." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  StrCpy $2 "${RELAUNCHED_OPTION} _?=$INSTDIR"
  ${IfThen} ${Silent} ${|} StrCpy $2 "/S $2" ${|}
  ClearErrors
  ExecWait '"$1" $2' $0
  ${IfThen} ${Errors} ${|} StrCpy $0 2 ${|}
  ; This process runs from the installed uninstaller and holds its file: the
  ; private copy removes it, and the folder, once this process has ended,
  ; and then itself.
  ${If} $0 = 0
    System::Call 'kernel32::GetCurrentProcessId() i .r2'
    Exec '"$1" ${CLEAN_UP_OPTION}$2 _?=$INSTDIR'
  ${Else}
    Delete "$1"
    ${GetParent} "$1" $1
    RMDir "$1"
  ${EndIf}
  SetErrorLevel $0
  Quit
FunctionEnd

; The private copy, once the uninstall is done: waits (a while) for the
; installed uninstaller that started it to end, removes its file and the
; folder when that is then empty, and itself at the next restart.
Function un.CleanUpAfterTheUninstall
  ${GetOptions} $1 "${CLEAN_UP_OPTION}" $0
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r0) p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r0, i 30000)'
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    Delete "$INSTDIR\${UNINSTALLER_FILE}"
    RMDir "$INSTDIR"
  ${EndIf}
  Delete /REBOOTOK "$EXEPATH"
  ${GetParent} "$EXEPATH" $0
  RMDir /REBOOTOK "$0"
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
      ; By handle (the helper): the folder opened without following a link
      ; and named by Windows as the expected one, then only Hoplark's files.
      StrCpy $0 `data-folder remove "$DataFolder"`
      StrCpy $1 30000
      Call un.RunSetupHelper
      ${If} $0 == 2
        DetailPrint "$DataFolder is not the folder it was: nothing in it was removed."
      ${ElseIf} $0 != 0
        DetailPrint "Some of ${PROGRAM_NAME}'s settings in $DataFolder could not be removed."
      ${EndIf}
    keepSettings:
  ${EndIf}
FunctionEnd
