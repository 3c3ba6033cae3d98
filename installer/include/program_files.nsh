; The program's files, installed and removed by the same list.
!macro PROGRAM_FILES action
  !insertmacro ${action} "${PROGRAM_FILE}"
  !insertmacro ${action} "${UPDATER_FILE}"
  !insertmacro ${action} "${HELP_FILE}"
  !insertmacro ${action} "message2.wav"
  !insertmacro ${action} "ClickBg.wav"
!macroend
; A file that could not be replaced (held open by another program) ends the
; install with exit code 2; interactively NSIS has already offered Retry.
;
; The updater is the one file that may be running from this folder as
; setup writes it: k-renew.exe started setup and waits for it. Windows
; cannot overwrite a running program but can rename it (its image stays
; mapped under the new name), so a k-renew.exe that cannot be deleted is
; renamed aside first; the leftover goes at once when it can, else at the
; next restart (with an administrator's rights) or at the next setup, and
; the updater removes it when it starts.
!macro INSTALL_FILE name
  !if "${name}" == "${UPDATER_FILE}"
    Delete "$INSTDIR\${UPDATER_LEFTOVER}"
    ClearErrors
    Delete "$INSTDIR\${UPDATER_FILE}"
    ${If} ${Errors}
    ${AndIf} ${FileExists} "$INSTDIR\${UPDATER_FILE}"
      ClearErrors
      Rename "$INSTDIR\${UPDATER_FILE}" "$INSTDIR\${UPDATER_LEFTOVER}"
      ${IfNot} ${Errors}
        Delete /REBOOTOK "$INSTDIR\${UPDATER_LEFTOVER}"
      ${EndIf}
    ${EndIf}
  !endif
  ClearErrors
  File "${DIST}/${name}"
  ${If} ${Errors}
    DetailPrint "Could not write $INSTDIR\${name}."
    SetErrorLevel 2
    Abort "Could not write $INSTDIR\${name}."
  ${EndIf}
!macroend
; Files still in use go at the next restart; with the updater goes its
; leftover.
!macro REMOVE_FILE name
  Delete /REBOOTOK "$INSTDIR\${name}"
  !if "${name}" == "${UPDATER_FILE}"
    Delete /REBOOTOK "$INSTDIR\${UPDATER_LEFTOVER}"
  !endif
!macroend
; Adds the installed file's size in bytes to $0.
!macro ADD_FILE_SIZE name
  ${GetSize} "$INSTDIR" "/M=${name} /S=0B /G=0" $1 $2 $3
  IntOp $0 $0 + $1
!macroend
