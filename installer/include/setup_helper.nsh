; Setup's helper (setup_helper/setup_helper.cpp), carried inside setup and
; run from its temporary folder: what the script cannot do exactly. Setup
; and the uninstaller each need their own copy of these functions.
!define SETUP_HELPER_FILE "setup_helper.exe"
!define SETUP_HELPER_REPORT "setup_helper_report.txt"
!define HELPER_STARTUPINFOW_SIZE 104      ; 64-bit Windows
!define HELPER_PROCESS_INFORMATION_SIZE 24
; The helper's exit codes for "holders" (setup/file_holders.h).
!define HOLDERS_NONE 0
!define HOLDERS_REFUSED 2
!define HOLDERS_UNAVAILABLE 3
!define HOLDERS_CLOSED_OWN_HOPLARK 10
!define HOLDERS_CLOSED 11
!define HOLDERS_WOULD_CLOSE 12
; Restart Manager waits for each program it asks to close; a helper that
; has not ended by then is ended, and setup goes no further.
!define HOLDERS_DEADLINE_MS 120000

!macro DEFINE_SETUP_HELPER prefix
; Runs the helper with the arguments $0 and waits for it, at most $1 ms.
; Callers name the report's path in $PLUGINSDIR, made before they do.
; $0 = its exit code, "timeout" or "error"; $1 = its report (may be "").
Function ${prefix}RunSetupHelper
  Push $2
  Push $3
  Push $4
  Push $5
  InitPluginsDir
  File "/oname=$PLUGINSDIR\${SETUP_HELPER_FILE}" "${SETUP_HELPER}"
  Delete "$PLUGINSDIR\${SETUP_HELPER_REPORT}"
  StrCpy $5 $1  ; the deadline
  System::Alloc ${HELPER_STARTUPINFOW_SIZE}  ; zeroed
  Pop $2
  System::Call '*$2(i ${HELPER_STARTUPINFOW_SIZE})'
  System::Alloc ${HELPER_PROCESS_INFORMATION_SIZE}
  Pop $3
  StrCpy $4 `"$PLUGINSDIR\${SETUP_HELPER_FILE}" $0`
  System::Call 'kernel32::CreateProcessW(p 0, w r4, p 0, p 0, i 0, i 0, p 0, p 0, p r2, p r3) i .r0'
  ${If} $0 = 0
    StrCpy $0 error
  ${Else}
    System::Call '*$3(p .r1, p .r4)'
    System::Call 'kernel32::CloseHandle(p r4)'
    System::Call 'kernel32::WaitForSingleObject(p r1, i r5) i .r0'
    ${If} $0 = 0  ; WAIT_OBJECT_0
      System::Call 'kernel32::GetExitCodeProcess(p r1, *i .r0)'
    ${Else}
      System::Call 'kernel32::TerminateProcess(p r1, i 1)'
      StrCpy $0 timeout
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  System::Free $3
  System::Free $2
  ; The report, line by line (each keeps its line end).
  StrCpy $1 ""
  ClearErrors
  FileOpen $2 "$PLUGINSDIR\${SETUP_HELPER_REPORT}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileReadUTF16LE $2 $3
      ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
      StrCpy $1 "$1$3"
    ${Loop}
    FileClose $2
  ${EndIf}
  ClearErrors
  Pop $5
  Pop $4
  Pop $3
  Pop $2
FunctionEnd

; The programs that hold the install folder's files, in every session and
; every account (Restart Manager): the Local\ mutex and FindWindow of
; CloseRunningHoplark see only this session and desktop. $0 = "check" (only
; whether every one may be closed) or "close". One that may not be closed
; (another user's, when setup may not close it; a part of Windows; one
; that does not close when asked) is named, and setup stops before it
; writes anything (exit code 2). Where Restart Manager is missing or a stub
; (it finds nothing under Wine), CloseRunningHoplark's way is all there is.
Function ${prefix}CloseHoldersInEverySession
  InitPluginsDir  ; before the report's path is named
  Push $0
  Push $1
  Push $2
  retry:
    System::Call 'kernel32::GetCurrentProcessId() i .r2'
    StrCpy $0 `holders $0 "$INSTDIR" "$PLUGINSDIR\${SETUP_HELPER_REPORT}" $2`
    StrCpy $1 ${HOLDERS_DEADLINE_MS}
    Call ${prefix}RunSetupHelper
    ${If} $0 == ${HOLDERS_CLOSED_OWN_HOPLARK}
      DetailPrint "${PROGRAM_NAME} was closed."
      StrCpy $HoplarkWasRunning 1
    ${ElseIf} $0 == ${HOLDERS_CLOSED}
      DetailPrint "The programs that used ${PROGRAM_NAME}'s files were closed."
    ${ElseIf} $0 == ${HOLDERS_REFUSED}
      ${IfThen} $1 == "" ${|} StrCpy $1 "Programs that Setup may not close use files in $INSTDIR." ${|}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$1" /SD IDCANCEL IDRETRY retry
      DetailPrint "$1"
      Pop $2
      Pop $1
      Pop $0
      SetErrorLevel 2
      Abort "Programs that use files in $INSTDIR could not be closed."
    ${ElseIf} $0 != ${HOLDERS_NONE}
    ${AndIf} $0 != ${HOLDERS_UNAVAILABLE}
    ${AndIf} $0 != ${HOLDERS_WOULD_CLOSE}
      ; It did not answer in time, could not start, or failed.
      DetailPrint "Setup could not find out which programs use files in $INSTDIR; nothing was changed."
      Pop $2
      Pop $1
      Pop $0
      SetErrorLevel 2
      Abort "Setup could not find out which programs use files in $INSTDIR."
    ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_SETUP_HELPER ""
!insertmacro DEFINE_SETUP_HELPER "un."
