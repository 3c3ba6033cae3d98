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
!define FILE_ATTRIBUTE_DIRECTORY 0x10

; $0 = 1 when every file in the install folder is one of Hoplark's (its
; program files, the uninstaller, the update check's probe, the updater's
; leftover from an update), else 0; a folder in it is not Hoplark's either.
!macro COUNT_OWN_FILE name
  ${IfThen} $2 == "${name}" ${|} StrCpy $3 1 ${|}
!macroend
Function HoldsOnlyHoplarksFiles
  Push $1
  Push $2
  Push $3
  StrCpy $0 1
  FindFirst $1 $2 "$INSTDIR\*"
  ${DoWhile} $2 != ""
    ${If} $2 != "."
    ${AndIf} $2 != ".."
      StrCpy $3 0
      ${IfNot} ${FileExists} "$INSTDIR\$2\*"  ; a folder is never Hoplark's
        !insertmacro PROGRAM_FILES COUNT_OWN_FILE
        !insertmacro COUNT_OWN_FILE "${UNINSTALLER_FILE}"
        !insertmacro COUNT_OWN_FILE "${PROBE_FILE}"
        !insertmacro COUNT_OWN_FILE "${SETUP_MARK_FILE}"
        !insertmacro COUNT_OWN_FILE "${UNINSTALLED_MARK_FILE}"
        !insertmacro COUNT_OWN_FILE "${UPDATER_LEFTOVER}"
      ${EndIf}
      ${If} $3 = 0
        StrCpy $0 0
        ${ExitDo}
      ${EndIf}
    ${EndIf}
    FindNext $1 $2
  ${Loop}
  FindClose $1
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; $0 = the account this setup runs as, as a SID string, or "".
!define TOKEN_QUERY 8
!define TOKEN_USER_CLASS 1
Function OwnAccount
  Push $1
  Push $2
  Push $3
  StrCpy $0 ""
  System::Call 'kernel32::GetCurrentProcess() p .r1'
  System::Call 'advapi32::OpenProcessToken(p r1, i ${TOKEN_QUERY}, *p .r1) i .r2'
  ${If} $2 <> 0
    System::Call 'advapi32::GetTokenInformation(p r1, i ${TOKEN_USER_CLASS}, p 0, i 0, *i .r2)'
    System::Alloc $2
    Pop $3
    System::Call 'advapi32::GetTokenInformation(p r1, i ${TOKEN_USER_CLASS}, p r3, i r2, *i .r2) i .r2'
    ${If} $2 <> 0
      System::Call '*$3(p .r2)'  ; TOKEN_USER: the account's SID comes first
      Push $2
      Call SidText
    ${EndIf}
    System::Free $3
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; Pops a SID; $0 = it as a string ("S-1-5-32-544"), or "".
Function SidText
  Exch $1
  Push $2
  StrCpy $0 ""
  System::Call 'advapi32::ConvertSidToStringSidW(p r1, *p .r1) i .r2'
  ${If} $2 <> 0
    System::Call 'kernel32::lstrcpynW(w .r0, p r1, i ${NSIS_MAX_STRLEN})'
    System::Call 'kernel32::LocalFree(p r1)'
  ${EndIf}
  Pop $2
  Pop $1
FunctionEnd

; $0 = 1 when the install folder's owner is Administrators, SYSTEM,
; TrustedInstaller or the administrator's account this setup runs as (where
; Windows makes the maker of an object its owner), else 0, also when it
; cannot be read. Any other owner, a standard user who made the folder, may
; change its rights whenever it likes, and keeps a handle it opened before.
!define SE_FILE_OBJECT 1
!define OWNER_SECURITY_INFORMATION 1
!define TRUSTED_INSTALLER "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"
Function InstallFolderOwnedByAnAdministrator
  Push $1
  Push $2
  Push $3
  StrCpy $3 ""
  System::Call 'advapi32::GetNamedSecurityInfoW(w "$INSTDIR", i ${SE_FILE_OBJECT}, i ${OWNER_SECURITY_INFORMATION}, *p .r1, p 0, p 0, p 0, *p .r2) i .r0'
  ${If} $0 = 0
    Push $1
    Call SidText
    StrCpy $3 $0
    System::Call 'kernel32::LocalFree(p r2)'  ; the security descriptor, which held the owner
  ${EndIf}
  Call OwnAccount
  ${If} $3 == ""
    StrCpy $0 0
  ${ElseIf} $3 == "S-1-5-32-544"
  ${OrIf} $3 == "S-1-5-18"
  ${OrIf} $3 == "${TRUSTED_INSTALLER}"
  ${OrIf} $3 == $0
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; $0 = what the install folder is now: "new" (not there), "empty", "ours"
; (it holds Hoplark), "foreign" (it holds other files), "link", and for
; everyone also "mixed" (Hoplark and other files), "untrusted" (an
; existing folder that a standard account owns) or "exposed" (a folder
; above it that a standard account may change; $ExposedWhy says which).
; Setup for everyone makes the folder's program start in every account,
; administrators' among them: a library planted beside it, or a folder whose
; owner (or a parent's) can change it later, would be loaded there.
Var ExposedWhy
Function InstallFolderState
  ; Rights set on a link would be set on whatever it points to.
  StrCpy $0 "$INSTDIR"
  Call PathKind
  ${IfThen} $0 == link ${|} Return ${|}
  ${DirState} "$INSTDIR" $0
  ${If} $0 = -1
    StrCpy $0 new
    Call ExposeByItsParents
    Return
  ${ElseIf} $0 = 0
    StrCpy $0 empty
  ${ElseIf} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    StrCpy $0 ours
  ${ElseIf} ${FileExists} "$INSTDIR\${UNINSTALLED_MARK_FILE}"
    ; Just uninstalled: the uninstaller's copy is about to remove the rest.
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
  ${If} $Scope != all
  ${OrIf} $0 == foreign
    Return
  ${EndIf}
  ${If} $0 == ours
    Call HoldsOnlyHoplarksFiles
    ${If} $0 = 0
      StrCpy $0 mixed
      Return
    ${EndIf}
    StrCpy $0 ours
  ${EndIf}
  Push $0
  Call InstallFolderOwnedByAnAdministrator
  ${If} $0 = 0
    Pop $0
    StrCpy $0 untrusted
    Return
  ${EndIf}
  Pop $0
  Call ExposeByItsParents
FunctionEnd

; A folder is only as safe as the folders above it: one that a standard
; account owns, or may rename, delete from, or change the rights of, lets
; it put a folder of its own in this one's place. For everyone, $0 (the
; state) becomes "exposed" when one is so, with $ExposedWhy.
Function ExposeByItsParents
  ${IfThen} $Scope != all ${|} Return ${|}
  InitPluginsDir  ; before the report's path is named
  Push $0
  Push $1
  StrCpy $0 `parents "$INSTDIR" "$PLUGINSDIR\${SETUP_HELPER_REPORT}"`
  StrCpy $1 30000
  Call RunSetupHelper
  ${If} $0 != 0
    ${IfThen} $1 == "" ${|} StrCpy $1 "Setup could not check the folders above $INSTDIR." ${|}
    StrCpy $ExposedWhy $1
    Pop $1
    Pop $0
    StrCpy $0 exposed
    Return
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; For everyone, the folder's rights are made those of Program Files, and
; other programs' files in it would lose the rights they had; in either
; scope, the uninstaller removes the folder it installed into. A folder
; holding other files is refused, and the user chooses another.
Function RefuseAForeignFolder
  Call InstallFolderState
  Call WhyTheInstallFolderIsRefused
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$0"
    Abort
  ${EndIf}
FunctionEnd

; $0 = why the install folder in state $0 is refused, or "".
Function WhyTheInstallFolderIsRefused
  ${If} $0 == foreign
  ${AndIf} $Scope == all
    StrCpy $0 "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PROGRAM_NAME}: Setup lets only administrators change the files in its folder."
  ${ElseIf} $0 == foreign
    StrCpy $0 "$INSTDIR already holds other files.$\r$\n$\r$\nChoose a new or empty folder for ${PROGRAM_NAME}."
  ${ElseIf} $0 == mixed
    StrCpy $0 "$INSTDIR holds files that are not ${PROGRAM_NAME}'s beside it.$\r$\n$\r$\n${PROGRAM_NAME} for everyone starts in every account: choose a new folder, or remove those files first."
  ${ElseIf} $0 == untrusted
    StrCpy $0 "$INSTDIR belongs to an account that is not an administrator's.$\r$\n$\r$\n${PROGRAM_NAME} for everyone starts in every account: choose a new folder, one that Setup makes."
  ${ElseIf} $0 == exposed
    StrCpy $0 $ExposedWhy
  ${ElseIf} $0 == link
    StrCpy $0 "$INSTDIR is a link to another folder.$\r$\n$\r$\nChoose a new or empty folder for ${PROGRAM_NAME}."
  ${Else}
    StrCpy $0 ""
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
  Push $0
  Call WhyTheInstallFolderIsRefused
  ${If} $0 != ""
    DetailPrint "$0"
    DetailPrint "Nothing was changed."
    SetErrorLevel 2
    Abort "$INSTDIR is refused."
  ${EndIf}
  Pop $0
  ${If} $Scope == user
    Call MarkTheInstallFolder
    Return
  ${EndIf}
  ${IfThen} $0 == empty ${|} RMDir "$INSTDIR" ${|}
  Call MarkTheInstallFolder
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
    Delete "$INSTDIR\${SETUP_MARK_FILE}"
    RMDir "$INSTDIR"  ; only when empty: a folder setup made
    SetErrorLevel 2
    Abort "The rights of $INSTDIR could not be set."
  ${EndIf}
FunctionEnd

; Makes the install folder and puts setup's mark in it (SETUP_MARK_FILE),
; so that a folder made ready is never empty: the copy of the uninstaller
; that ran there a moment ago may still be about to remove the folder when
; it finds it empty, and SetOutPath would make it again with the rights it
; inherits. A folder removed between the two is made again.
Function MarkTheInstallFolder
  Push $0
  Push $1
  StrCpy $1 0
  ${Do}
    CreateDirectory "$INSTDIR"
    ClearErrors
    FileOpen $0 "$INSTDIR\${SETUP_MARK_FILE}" w
    ${IfNot} ${Errors}
      FileClose $0
      ${ExitDo}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 >= 3
      Pop $1
      Pop $0
      DetailPrint "Could not write $INSTDIR\${SETUP_MARK_FILE}."
      SetErrorLevel 2
      Abort "Could not write $INSTDIR\${SETUP_MARK_FILE}."
    ${EndIf}
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd

; $0 = what stands at the path $0: "none", "folder", "link" (a junction or
; a symbolic link, to a folder or a file) or "file".
!macro DEFINE_PATH_KIND prefix
Function ${prefix}PathKind
  System::Call 'kernel32::GetFileAttributesW(w r0) i .r0'
  ${If} $0 = ${INVALID_FILE_ATTRIBUTES}
    StrCpy $0 none
    Return
  ${EndIf}
  Push $1
  IntOp $1 $0 & ${FILE_ATTRIBUTE_REPARSE_POINT}
  IntOp $0 $0 & ${FILE_ATTRIBUTE_DIRECTORY}
  ${If} $1 <> 0
    StrCpy $0 link
  ${ElseIf} $0 <> 0
    StrCpy $0 folder
  ${Else}
    StrCpy $0 file
  ${EndIf}
  Pop $1
FunctionEnd
!macroend
!insertmacro DEFINE_PATH_KIND ""
!insertmacro DEFINE_PATH_KIND "un."

; Any user may make a folder in ProgramData, a link or a file among them.
; Setup for everyone works there with an administrator's rights: a link in
; the data folder's place would have it set rights on, and the uninstaller
; delete in, whatever the link points to; a file there stops every account
; from saving. Either is refused before anything is written (exit code 2),
; and left for an administrator to look at: setup does not remove what
; another account put there.
Function RefuseADataFolderThatIsNotAFolder
  StrCpy $0 $DataFolder
  Call PathKind
  ${If} $0 == link
    StrCpy $0 "$DataFolder is a link to another place, not a folder.$\r$\n$\r$\nSetup changes nothing through a link there. Remove the link, then run Setup again."
  ${ElseIf} $0 == file
    StrCpy $0 "$DataFolder is a file, not a folder, and ${PROGRAM_NAME} keeps its settings there.$\r$\n$\r$\nRemove or rename the file, then run Setup again."
  ${Else}
    Return
  ${EndIf}
  MessageBox MB_OK|MB_ICONSTOP "$0" /SD IDOK
  DetailPrint "$DataFolder is not a folder; nothing was changed."
  SetErrorLevel 2
  Abort "$DataFolder is not a folder."
FunctionEnd

; Every account may change the settings, and no account may take the folder.
; Any account may make the folder before setup, and its maker owns it and may
; hold a handle opened with WRITE_DAC or DELETE across any change of owner
; or rights: so setup never adopts a folder it did not make. The helper
; (data-folder prepare) keeps the folder setup made at an earlier install
; (owner Administrators, exactly the access list below); moves any other
; aside, under a name that says so, makes it anew and carries over the
; settings and the first-start record, each only when it is a plain small
; file of its own; and refuses a link or a file there (exit code 2, before
; any file is written, after the install folder's own checks). The access list is the one the program gives the
; folder it makes itself (kSharedFolderRights in
; src/platform/win32/services/shared_folder_security.h): Administrators and
; SYSTEM full control; Users may list the folder and add files to it, but
; not delete, rename or replace it, nor change its rights; the files in it
; they may read, change and delete; OWNER RIGHTS takes WRITE_DAC from the
; maker of a file.
!define DATA_FOLDER_MOVED_ASIDE 4
Function MakeTheDataFolderSetupsOwn
  InitPluginsDir  ; before the report's path is named
  Push $0
  Push $1
  StrCpy $0 `data-folder prepare "$DataFolder" "$PLUGINSDIR\${SETUP_HELPER_REPORT}"`
  ; Longer than the helper's own waits for the programs that hold the
  ; folder a moment (setup_helper/data_folder_win32.cpp) can add up to.
  StrCpy $1 90000
  Call RunSetupHelper
  ${If} $0 == ${DATA_FOLDER_MOVED_ASIDE}
    DetailPrint "$1"
  ${ElseIf} $0 != 0
    ${IfThen} $1 == "" ${|} StrCpy $1 "Setup could not prepare $DataFolder. Nothing was changed." ${|}
    MessageBox MB_OK|MB_ICONSTOP "$1" /SD IDOK
    DetailPrint "$1"
    Delete "$INSTDIR\${SETUP_MARK_FILE}"
    RMDir "$INSTDIR"  ; only when empty: the folder a new install made
    Pop $1
    Pop $0
    SetErrorLevel 2
    Abort "$DataFolder could not be prepared."
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
