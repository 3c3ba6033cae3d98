; Closing a running Hoplark: it holds its hotkey, its tray icon and its
; program file. Installer and uninstaller each need their own copy.
;
; How a running Hoplark is recognised (the names come from the build): it
; holds SINGLE_INSTANCE_MUTEX for its whole run, and its windows are of the
; classes HOST_WINDOW_CLASS, EDITOR_WINDOW_CLASS and ABOUT_WINDOW_CLASS. An
; outside WM_CLOSE ends it from the host window; the editor and the About
; window close first.
!define CLOSE_DEADLINE_MS 15000
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5
!define ERROR_SHARING_VIOLATION 32
!define GENERIC_WRITE 0x40000000
!define OPEN_EXISTING 3

!macro DEFINE_CLOSE_RUNNING_HOPLARK prefix
; $0 = 1 while a Hoplark runs in this session (its mutex exists), else 0.
; The mutex of a Hoplark that another account runs denies this one even the
; open (setup elevated over the shoulder runs as an administrator's account):
; it exists all the same.
Function ${prefix}IsHoplarkRunning
  Push $1
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${SINGLE_INSTANCE_MUTEX}") p .r0 ?e'
  Pop $1  ; the error of the open
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${ElseIf} $1 = ${ERROR_ACCESS_DENIED}
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $1
FunctionEnd

; $0 = some window of a running Hoplark, or 0.
Function ${prefix}AnyHoplarkWindow
  FindWindow $0 "${HOST_WINDOW_CLASS}"
  ${If} $0 = 0
    FindWindow $0 "${EDITOR_WINDOW_CLASS}"
  ${EndIf}
  ${If} $0 = 0
    FindWindow $0 "${ABOUT_WINDOW_CLASS}"
  ${EndIf}
FunctionEnd

; $0 = the window of process $7 that should close next, or 0. Windows that
; wait for an answer go first: a message box (one with only OK closes as
; OK; a question does not close, and then nothing else is touched), the
; About window and the hotkey editor; the host's unload cannot end a program
; while one of them is open, and closing the editor (a Cancel) loads the
; host again. Uses $8 and $9.
Function ${prefix}NextHoplarkWindow
  StrCpy $8 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r8, w "#32770", p 0) p .r8'
    ${IfThen} $8 P= 0 ${|} ${ExitDo} ${|}
    System::Call 'user32::GetWindowThreadProcessId(p r8, *i .r9)'
    ${If} $9 = $7
      System::Call 'user32::IsWindowVisible(p r8) i .r9'
      ${IfThen} $9 <> 0 ${|} ${ExitDo} ${|}
    ${EndIf}
  ${Loop}
  StrCpy $0 $8
  ${If} $0 = 0
    FindWindow $0 "${ABOUT_WINDOW_CLASS}"
  ${EndIf}
  ${If} $0 = 0
    FindWindow $0 "${EDITOR_WINDOW_CLASS}"
  ${EndIf}
  ${If} $0 = 0
    FindWindow $0 "${HOST_WINDOW_CLASS}"
  ${EndIf}
FunctionEnd

; Asks Hoplark to end and waits for its process, with a deadline; then
; offers Retry. Gives up (the section aborts, exit code 2) when it still
; runs; a silent run does not ask. The mutex goes before the program file is
; let go, so the wait is on the process once one of its windows names it.
; Another account's process may refuse to be opened: then the wait is on its
; windows and its mutex. Messages are posted, never sent: a hung Hoplark
; cannot hold setup up.
Function ${prefix}CloseRunningHoplark
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $8
  Push $9
  Push $R0
  StrCpy $4 0  ; the process, once known
  StrCpy $7 0  ; and its id
  try:
    System::Call 'kernel32::GetTickCount64() l .r3'
    System::Int64Op $3 + ${CLOSE_DEADLINE_MS}
    Pop $3
    StrCpy $1 ""  ; the window last told to close
    StrCpy $5 0   ; when it was told
    ${Do}
      Call ${prefix}IsHoplarkRunning
      ${If} $4 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r4, i 0) i .r2'
        ${IfThen} $2 <> 0 ${|} StrCpy $0 1 ${|}  ; not yet ended
      ${ElseIf} $7 <> 0  ; known by its windows, but it may not be opened
        StrCpy $6 $0
        Call ${prefix}AnyHoplarkWindow
        ${IfThen} $0 <> 0 ${|} StrCpy $6 1 ${|}
        ; Its mutex goes a little before its process ends: until then its
        ; program file cannot be opened for writing.
        ${If} $6 = 0
          System::Call 'kernel32::CreateFileW(w "$INSTDIR\${PROGRAM_FILE}", i ${GENERIC_WRITE}, i 0, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .r2 ?e'
          Pop $0  ; the error of the open
          ${If} $2 P<> -1
            System::Call 'kernel32::CloseHandle(p r2)'
          ${ElseIf} $0 = ${ERROR_SHARING_VIOLATION}
            StrCpy $6 1
          ${EndIf}
        ${EndIf}
        StrCpy $0 $6
      ${EndIf}
      StrCpy $R0 $0  ; whether it runs
      ${IfThen} $R0 = 0 ${|} ${ExitDo} ${|}
      ${If} $1 == ""
        DetailPrint "Closing ${PROGRAM_NAME}..."
        StrCpy $HoplarkWasRunning 1
      ${EndIf}
      ${If} $4 P= 0
        Call ${prefix}AnyHoplarkWindow
        ${If} $0 <> 0
          System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r7)'
          System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r7) p .r4'
        ${EndIf}
      ${EndIf}
      Call ${prefix}NextHoplarkWindow
      System::Call 'kernel32::GetTickCount64() l .r2'
      ${If} $0 <> 0
        ; A window told once is told again only when it has not closed
        ; within a while (its WM_CLOSE may have come while it was busy).
        System::Int64Op $2 - $5
        Pop $6
        ${If} $0 != $1
        ${OrIf} $6 > 2000
          System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
          StrCpy $1 $0
          StrCpy $5 $2
        ${EndIf}
      ${EndIf}
      System::Int64Op $3 - $2
      Pop $2
      ${IfThen} $2 < 0 ${|} ${ExitDo} ${|}
      ${If} $4 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r4, i 100)'
      ${Else}
        Sleep 100
      ${EndIf}
    ${Loop}
    ${If} $R0 = 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PROGRAM_NAME} is still running and could not be closed.$\r$\n$\r$\nExit it from its menu in the notification area, then choose Retry." \
        /SD IDCANCEL IDRETRY try
      DetailPrint "${PROGRAM_NAME} is still running; nothing was changed."
      StrCpy $HoplarkWasRunning 0  ; none was closed, so none is started again
      ${If} $4 P<> 0
        System::Call 'kernel32::CloseHandle(p r4)'
      ${EndIf}
      Pop $R0
      Pop $9
      Pop $8
      Pop $7
      Pop $6
      Pop $5
      Pop $4
      Pop $3
      Pop $2
      Pop $1
      Pop $0
      SetErrorLevel 2
      Abort "${PROGRAM_NAME} is still running and could not be closed."
    ${EndIf}
  ${If} $4 P<> 0
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  Pop $R0
  Pop $9
  Pop $8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING_HOPLARK ""
!insertmacro DEFINE_CLOSE_RUNNING_HOPLARK "un."
