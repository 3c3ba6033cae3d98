; Carried inside setup and run from its temporary folder (start_as_user.cpp).
!define START_AS_USER_FILE "start_as_user.exe"

; Hoplark must never run with an administrator's rights: the pages it opens
; would run so too, and an elevated Hoplark would own the mutex and lock out
; the user's own copy. Setup for everyone runs with those rights, and so may
; setup for the user alone (started from an elevated program, or on a machine
; without UAC): then the desktop shell, which runs as the signed-in user,
; starts it (start_as_user.cpp), and without a desktop shell it is not started
; at all, rather than started elevated. Setup for the user alone with the
; user's own rights starts it itself. $0 = 0 when it was started or handed
; over.
Function StartHoplarkAsTheUser
  ${If} $Scope == user
    Call IsAdministrator
    ${If} $0 = 0
      ClearErrors
      Exec '"$INSTDIR\${PROGRAM_FILE}"'
      StrCpy $0 0
      ${IfThen} ${Errors} ${|} StrCpy $0 error ${|}
      ${If} $0 != 0
        DetailPrint "${PROGRAM_NAME} could not be started."
      ${EndIf}
      Return
    ${EndIf}
  ${EndIf}
  InitPluginsDir
  File "/oname=$PLUGINSDIR\${START_AS_USER_FILE}" "${START_AS_USER}"
  ClearErrors
  ExecWait '"$PLUGINSDIR\${START_AS_USER_FILE}" "$INSTDIR\${PROGRAM_FILE}"' $0
  ${IfThen} ${Errors} ${|} StrCpy $0 error ${|}
  ${If} $0 != 0
    DetailPrint "${PROGRAM_NAME} could not be started as the signed-in user."
  ${EndIf}
FunctionEnd

; The finish page's "Run Hoplark".
Function RunHoplarkAsTheUser
  Call StartHoplarkAsTheUser
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONINFORMATION "${PROGRAM_NAME} could not be started for you from here. Start it from the Start menu."
  ${EndIf}
FunctionEnd
