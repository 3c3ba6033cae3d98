; Every shortcut setup makes, in one list, made and removed by the same pair
; of macros: adding one here is all it takes for setup and the uninstaller.
; Each is made in the scope's places (SetShellVarContext): the common Start
; menu for everyone, the user's own for the user alone.
!define SHORTCUT_FILE "${PROGRAM_NAME}.lnk"

!macro SHORTCUTS action
  !insertmacro ${action} "$SMPROGRAMS\${SHORTCUT_FILE}" "Opens the copied web address with a hotkey"
!macroend

!macro MAKE_SHORTCUT file description
  CreateShortcut "${file}" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0 SW_SHOWNORMAL "" "${description}"
!macroend
!macro REMOVE_SHORTCUT file description
  Delete "${file}"
!macroend

!macro MAKE_SHORTCUTS
  !insertmacro SHORTCUTS MAKE_SHORTCUT
!macroend
!macro REMOVE_SHORTCUTS
  !insertmacro SHORTCUTS REMOVE_SHORTCUT
!macroend
