; Choices kept across upgrades, through NSIS's own Memento: each component
; whose choice an upgrade keeps is a ${MementoSection}, restored when the
; scope is known (ApplyScope) and saved at the end.
;
; Memento's storage is replaced (its documented MementoSection* macros): the
; record of a choice is the trace the chosen component left, read in the
; scope's registry root (SHCTX), never a value of its own. So a choice undone
; outside setup (start at sign-in turned off by the user or an administrator
; since, by deleting the Run value) stays undone at the next upgrade, and an
; uninstall leaves no record behind. An install is on record when its entry
; among the installed programs exists; without one, the script's defaults
; hold.

!macro MementoSectionReadMarker outvar name
  ReadRegStr ${outvar} SHCTX "${UNINSTALL_KEY}" "InstallLocation"
!macroend

; Each remembered section names its trace in a macro RememberedChoice_<id>,
; which sets outvar to 1 when the component is there, else 0.
!macro MementoSectionReadInt outvar name
  !insertmacro RememberedChoice${name} ${outvar}
!macroend

; The sections' own work is the record.
!macro MementoSectionWriteMarker name
!macroend
!macro MementoSectionWriteInt name val
!macroend

!include Memento.nsh

; Start at sign-in: the Run value.
!macro RememberedChoice_SectionStartAtSignIn outvar
  ReadRegStr ${outvar} SHCTX "${RUN_KEY}" "${RUN_VALUE_NAME}"
  ${If} ${Errors}
    StrCpy ${outvar} 0
  ${Else}
    StrCpy ${outvar} 1
  ${EndIf}
  ClearErrors
!macroend
