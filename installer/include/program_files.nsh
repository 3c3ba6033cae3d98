; The program's files, installed and removed by the same list.
!macro PROGRAM_FILES action
  !insertmacro ${action} "${PROGRAM_FILE}"
  !insertmacro ${action} "${HELP_FILE}"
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
