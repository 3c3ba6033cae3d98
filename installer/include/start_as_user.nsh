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
  Call RunStartAsUser
  ${If} $0 == timeout
    DetailPrint "The desktop shell did not answer in time; ${PROGRAM_NAME} was not started."
  ${ElseIf} $0 != 0
    DetailPrint "${PROGRAM_NAME} could not be started as the signed-in user."
  ${EndIf}
FunctionEnd

; Runs the helper on the installed program and waits for it, for a while
; only: it asks the desktop shell, and a shell that hangs must not hold
; setup. One that has not ended by then is ended, so that nothing starts
; Hoplark behind setup's back after it reported that it did not.
; $0 = the helper's exit code, "timeout" or "error".
!define START_AS_USER_DEADLINE_MS 30000
!define STARTUPINFOW_SIZE 104           ; 64-bit Windows
!define PROCESS_INFORMATION_SIZE 24
!define WAIT_OBJECT_0 0
Function RunStartAsUser
  Push $1
  Push $2
  Push $3
  Push $4
  System::Alloc ${STARTUPINFOW_SIZE}  ; zeroed
  Pop $1
  System::Call '*$1(i ${STARTUPINFOW_SIZE})'
  System::Alloc ${PROCESS_INFORMATION_SIZE}
  Pop $2
  StrCpy $4 `"$PLUGINSDIR\${START_AS_USER_FILE}" "$INSTDIR\${PROGRAM_FILE}"`
  System::Call 'kernel32::CreateProcessW(p 0, w r4, p 0, p 0, i 0, i 0, p 0, p 0, p r1, p r2) i .r0'
  ${If} $0 = 0
    StrCpy $0 error
  ${Else}
    System::Call '*$2(p .r3, p .r4)'
    System::Call 'kernel32::CloseHandle(p r4)'
    System::Call 'kernel32::WaitForSingleObject(p r3, i ${START_AS_USER_DEADLINE_MS}) i .r0'
    ${If} $0 = ${WAIT_OBJECT_0}
      System::Call 'kernel32::GetExitCodeProcess(p r3, *i .r0)'
    ${Else}
      System::Call 'kernel32::TerminateProcess(p r3, i 1)'
      StrCpy $0 timeout
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r3)'
  ${EndIf}
  System::Free $2
  System::Free $1
  Pop $4
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; The finish page's "Run Hoplark".
Function RunHoplarkAsTheUser
  Call StartHoplarkAsTheUser
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONINFORMATION "${PROGRAM_NAME} could not be started for you from here. Start it from the Start menu."
  ${EndIf}
FunctionEnd
