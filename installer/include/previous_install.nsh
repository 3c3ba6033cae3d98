; An install in another folder goes first, by its own uninstaller run in
; place, so that neither its files nor its uninstaller (which would remove
; this install's entries) linger. The settings stay.
Function RemovePreviousInstallElsewhere
  ${If} $PreviousLocation == ""
  ${OrIf} $PreviousLocation == $INSTDIR
    Return
  ${EndIf}
  ${IfNot} ${FileExists} "$PreviousLocation\${UNINSTALLER_FILE}"
    Return
  ${EndIf}
  DetailPrint "Removing ${PROGRAM_NAME} from $PreviousLocation..."
  ClearErrors
  ExecWait '"$PreviousLocation\${UNINSTALLER_FILE}" /S _?=$PreviousLocation' $0
  ${If} ${Errors}
  ${OrIf} $0 <> 0
    DetailPrint "The earlier install in $PreviousLocation could not be removed."
    Return
  ${EndIf}
  ; Run in place, it leaves its file, and its mark, to a copy of its own
  ; (uninstaller.nsh); it has ended, so they go now.
  Delete "$PreviousLocation\${UNINSTALLER_FILE}"
  Delete "$PreviousLocation\${UNINSTALLED_MARK_FILE}"
  RMDir "$PreviousLocation"
FunctionEnd
