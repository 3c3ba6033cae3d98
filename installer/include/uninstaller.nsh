; The uninstaller: its scope, its rights, and the settings it may remove.

; The uninstall for the user alone when the user's own entry names this
; folder; any other is for everyone, as before, and needs an administrator's
; rights: without them, the uninstaller starts itself again with them and
; ends with its exit code. The entries, the shortcut and the Run value go
; only with the install whose entry names this folder: an uninstaller run
; from another account's view (its own entry is in another HKCU) must not
; take away the install for everyone that lives elsewhere.
;
; The registered commands run the uninstaller in place ("_?="), so that its
; exit code is the outcome a management tool sees, and so that an uninstall
; with an administrator's rights runs from the folder only administrators
; may change: without "_?=", NSIS copies the uninstaller into the user's
; temporary folder, runs that copy and ends at once with 0. In place, it
; cannot remove its own file: a copy of it does that once it has ended
; (un.onUninstSuccess).
;
; Given to that copy: a handle it inherits to the uninstaller it waits for,
; then removes, and one to the uninstaller that started that one again with
; the rights (0: none), which holds the file too when it runs in place.
; Handles, not process ids: by the time the copy looks, Windows may have
; given an ended uninstaller's id to another process.
!define CLEAN_UP_OPTION "/CleanUpAfter="
!define ALSO_AFTER_OPTION "/AndAfter="
; And an event it sets once it runs with its plug-ins unpacked: NSIS makes
; its plug-ins folder from a temporary file's name, which two NSIS programs
; starting within one tick of the clock may both be given, and one then
; ends at once ("Can't initialize plug-ins directory"). The uninstaller
; ends only after that, so that a setup run right after it (as a
; management tool does) never starts alongside the copy.
!define READY_OPTION "/Ready="
!define HANDLE_FLAG_INHERIT 1
; The copy inherits those handles and no other (a handle list): the
; uninstaller's own inheritable ones, such as the output a management tool
; reads until every process that holds it has ended, stay its own.
!define PROC_THREAD_ATTRIBUTE_HANDLE_LIST 0x20002
!define EXTENDED_STARTUPINFO_PRESENT 0x80000
!define STARTUPINFOEXW_SIZE 112  ; 64-bit Windows: STARTUPINFOW, then the list
; Given to the uninstaller started again with the rights: the id of the
; uninstaller that started it, which waits for it to end.
!define STARTED_BY_OPTION "/StartedBy="

Function un.onInit
  SetRegView 64
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "${CLEAN_UP_OPTION}" $0
  ${IfNotThen} ${Errors} ${|} Call un.CleanUpAfterTheUninstall ${|}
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
  ClearErrors
  ${GetOptions} $1 "${RELAUNCHED_OPTION}" $0
  ${IfNotThen} ${Errors} ${|} Return ${|}  ; never asks twice
  Call un.IsAdministrator
  ${IfThen} $0 = 1 ${|} Return ${|}
  ; The installed copy, in the folder only administrators may change, gets
  ; the rights, in place. "_?=" comes last.
  System::Call 'kernel32::GetCurrentProcessId() i .r0'
  StrCpy $2 "${RELAUNCHED_OPTION} ${STARTED_BY_OPTION}$0 _?=$INSTDIR"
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

; The uninstall is done. An uninstaller that ran in place (or whose file
; something else holds) is still there: a copy of it removes it and the
; folder once this process, and the one that started it again, have ended.
; The copy runs with this process's rights, so it runs from where only
; those rights may write: for everyone (which needs the rights) and with an
; administrator's rights, a new folder that only administrators may write
; (also for a user's own install: its user may change their temporary
; folder, unelevated, before the copy starts); else the user's temporary
; folder.
Function un.onUninstSuccess
  ${IfNotThen} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}" ${|} Return ${|}
  ; Files that go at the next restart, the program's perhaps, which the copy
  ; would take for a new install's: the uninstaller and the folder go then
  ; too.
  ${If} ${RebootFlag}
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER_FILE}"
    RMDir /REBOOTOK "$INSTDIR"
    Return
  ${EndIf}
  Call un.IsAdministrator
  ${If} $0 = 1
  ${OrIf} $Scope == all
    StrCpy $2 machine
  ${Else}
    StrCpy $2 user
  ${EndIf}
  ; A new setup takes the folder meanwhile (InstallFolderState).
  FileOpen $0 "$INSTDIR\${UNINSTALLED_MARK_FILE}" w
  FileClose $0
  InitPluginsDir  ; before the report's path is named
  StrCpy $0 `private-copy $2 "$EXEPATH" "$PLUGINSDIR\${SETUP_HELPER_REPORT}"`
  StrCpy $1 30000
  Call un.RunSetupHelper
  ${If} $0 != 0
  ${OrIf} $1 == ""
    ; Then at the next restart, as before.
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER_FILE}"
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLED_MARK_FILE}"
    RMDir /REBOOTOK "$INSTDIR"
    Return
  ${EndIf}
  ; The handles the copy inherits: this process's, and (while it still
  ; waits for this one) the starter's.
  System::Call 'kernel32::DuplicateHandle(p -1, p -1, p -1, *p .r3, i ${SYNCHRONIZE}, i 1, i 0) i .r0'
  ${IfThen} $0 = 0 ${|} StrCpy $3 0 ${|}
  StrCpy $4 0
  ${GetParameters} $2
  ClearErrors
  ${GetOptions} $2 "${STARTED_BY_OPTION}" $0
  ${IfNot} ${Errors}
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 1, i r0) p .r4'
  ${EndIf}
  System::Call 'kernel32::CreateEventW(p 0, i 1, i 0, p 0) p .r6'
  System::Call 'kernel32::SetHandleInformation(p r6, i ${HANDLE_FLAG_INHERIT}, i ${HANDLE_FLAG_INHERIT})'
  ; In the copy's own folder: never in the folder it removes. Silent: a
  ; message of its own (NSIS's, should its plug-ins folder fail) would come
  ; from nowhere once the uninstall is over.
  ${GetParent} "$1" $0
  StrCpy $1 `"$1" /S ${CLEAN_UP_OPTION}$3 ${ALSO_AFTER_OPTION}$4 ${READY_OPTION}$6 _?=$INSTDIR`
  System::Alloc ${STARTUPINFOEXW_SIZE}  ; zeroed
  Pop $2
  Call un.InheritOnly
  ${If} $7 P<> 0
    System::Call '*$2(i ${STARTUPINFOEXW_SIZE})'
    System::Int64Op $2 + ${HELPER_STARTUPINFOW_SIZE}
    Pop $9
    System::Call '*$9(p r7)'
    StrCpy $8 ${EXTENDED_STARTUPINFO_PRESENT}
  ${Else}
    ; Then every inheritable handle, as a last resort.
    System::Call '*$2(i ${HELPER_STARTUPINFOW_SIZE})'
    StrCpy $8 0
  ${EndIf}
  System::Alloc ${HELPER_PROCESS_INFORMATION_SIZE}
  Pop $5
  System::Call 'kernel32::CreateProcessW(p 0, w r1, p 0, p 0, i 1, i r8, p 0, w r0, p r2, p r5) i .r0'
  ${If} $7 P<> 0
    System::Call 'kernel32::DeleteProcThreadAttributeList(p r7)'
    System::Free $7
  ${EndIf}
  ; The copy has its own now.
  ${If} $3 P<> 0
    System::Call 'kernel32::CloseHandle(p r3)'
  ${EndIf}
  ${If} $4 P<> 0
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  ${If} $0 = 0
    ; Then at the next restart, as when there is no copy.
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER_FILE}"
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLED_MARK_FILE}"
    RMDir /REBOOTOK "$INSTDIR"
  ${Else}
    System::Call '*$5(p .r0, p .r1)'
    System::Call 'kernel32::CloseHandle(p r1)'
    ; Until the copy is ready, or has ended.
    System::Call '*(p r6, p r0) p .r1'
    System::Call 'kernel32::WaitForMultipleObjects(i 2, p r1, i 0, i 30000)'
    System::Free $1
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p r6)'
  System::Free $5
  System::Free $2
FunctionEnd

; One of the handles the copy inherits, when it is not 0, into the array
; at $9, which moves on.
!macro UN_INHERITED_HANDLE handle
  ${If} ${handle} P<> 0
    System::Call '*$9(p ${handle})'
    System::Int64Op $9 + 8
    Pop $9
  ${EndIf}
!macroend

; The attributes for CreateProcessW by which the copy inherits the handles
; $3, $4 and $6 that are not 0, and no other. $7 = the list (its array of
; handles in the same block), to be deleted and freed after the start, or 0
; when it could not be made. Changes $8 and $9.
Function un.InheritOnly
  Push $0
  Push $1
  StrCpy $7 0
  StrCpy $0 0
  System::Call 'kernel32::InitializeProcThreadAttributeList(p 0, i 1, i 0, *p .r0)'
  ${If} $0 > 0
    ; The array after the list, aligned.
    IntOp $0 $0 + 7
    IntOp $0 $0 / 8
    IntOp $0 $0 * 8
    IntOp $1 $0 + 24
    System::Alloc $1  ; zeroed
    Pop $7
    System::Int64Op $7 + $0
    Pop $8
    StrCpy $9 $8
    !insertmacro UN_INHERITED_HANDLE $3
    !insertmacro UN_INHERITED_HANDLE $4
    !insertmacro UN_INHERITED_HANDLE $6
    System::Int64Op $9 - $8
    Pop $9  ; the array's size
    StrCpy $1 0
    ${If} $9 > 0
      System::Call 'kernel32::InitializeProcThreadAttributeList(p r7, i 1, i 0, *p r0) i .r1'
    ${EndIf}
    ${If} $1 <> 0
      System::Call 'kernel32::UpdateProcThreadAttribute(p r7, i 0, p ${PROC_THREAD_ATTRIBUTE_HANDLE_LIST}, p r8, p r9, p 0, p 0) i .r1'
      ${If} $1 = 0
        System::Call 'kernel32::DeleteProcThreadAttributeList(p r7)'
      ${EndIf}
    ${EndIf}
    ${If} $1 = 0
      System::Free $7
      StrCpy $7 0
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; The copy: waits (a while) for the uninstallers it was given to end,
; removes the installed uninstaller, its mark and the folder when that is
; then empty, and itself at the next restart. A program file or setup's
; mark in the folder: a new setup has the folder now, and everything stays.
; The file may be held a while longer, by the uninstaller that started the
; one with the rights when that is another account's (its process this one
; may not open) or by a scanner: tried again, for a while.
Function un.CleanUpAfterTheUninstall
  ; Only a copy: the installed uninstaller given the option (on a command
  ; line someone else wrote) would have Windows delete itself at the next
  ; restart.
  ${IfThen} "$EXEPATH" == "$INSTDIR\${UNINSTALLER_FILE}" ${|} Quit ${|}
  ClearErrors
  ${GetOptions} $1 "${READY_OPTION}" $0
  ${IfNot} ${Errors}
  ${AndIf} $0 <> 0
    System::Call 'kernel32::SetEvent(p r0)'
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
  ${GetOptions} $1 "${CLEAN_UP_OPTION}" $0
  Call un.WaitForProcess
  ClearErrors
  ${GetOptions} $1 "${ALSO_AFTER_OPTION}" $0
  ${IfNotThen} ${Errors} ${|} Call un.WaitForProcess ${|}
  StrCpy $2 0
  ${Do}
    ${If} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    ${OrIf} ${FileExists} "$INSTDIR\${SETUP_MARK_FILE}"
      ${ExitDo}
    ${EndIf}
    Delete "$INSTDIR\${UNINSTALLER_FILE}"
    ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
      Delete "$INSTDIR\${UNINSTALLED_MARK_FILE}"
      RMDir "$INSTDIR"
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
    ${IfThen} $2 >= 120 ${|} ${ExitDo} ${|}  ; 30 s
    Sleep 250
  ${Loop}
  Delete /REBOOTOK "$EXEPATH"
  ${GetParent} "$EXEPATH" $0
  RMDir /REBOOTOK "$0"
  Quit
FunctionEnd

; Waits at most 30 s for the process whose inherited handle is $0 (0: none)
; to end.
Function un.WaitForProcess
  ${IfThen} $0 = 0 ${|} Return ${|}
  System::Call 'kernel32::WaitForSingleObject(p r0, i 30000)'
  System::Call 'kernel32::CloseHandle(p r0)'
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
