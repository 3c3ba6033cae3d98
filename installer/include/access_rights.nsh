; Rights. The Run value starts the installed program in every account, so no
; standard user may change what is in its folder; the settings are shared by
; every account, so every user may change them.

; Rights are set by icacls with the accounts' SIDs, which every language of
; Windows knows: Administrators, SYSTEM and Users.
!define ICACLS '"$SYSDIR\icacls.exe"'
!define ADMINISTRATORS "*S-1-5-32-544"
!define SYSTEM_ACCOUNT "*S-1-5-18"
!define USERS "*S-1-5-32-545"
!define INVALID_FILE_ATTRIBUTES -1
!define FILE_ATTRIBUTE_REPARSE_POINT 0x400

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
      "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PROGRAM_NAME}: Setup lets only administrators change the files in its folder."
    Abort
  ${ElseIf} $0 == foreign
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PROGRAM_NAME}."
    Abort
  ${ElseIf} $0 == link
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "$INSTDIR is a link to another folder.$\r$\n$\r$\nChoose a new or empty folder for ${PROGRAM_NAME}."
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
