#!/usr/bin/env bash
# Fails when a program imports a DLL that is not a KnownDLL of Windows 10 and
# 11. Windows maps a KnownDLL from the system folder whatever the search
# order; any other imported DLL is looked for in the program's folder first,
# before the program's own code runs (and can restrict the search), so a DLL
# planted beside the program would run inside it. The program loads every
# other library through system_library.h, from the system folder only.
# Prints the imported DLLs.
# Usage: check_imports.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump=$1
shift
# The values of HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs
# common to Windows 10 and Windows 11 (x64). ntdll.dll is not listed there:
# the system maps it into every process before anything is searched.
declare -A known=()
for dll in advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32 msctf msvcrt \
           normaliz nsi ntdll ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi user32 wldap32 \
           ws2_32; do
  known[$dll.dll]=1
done
status=0
for program in "$@"; do
  imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [[ -n "$imports" ]] || { echo "no import table in $program"; status=1; continue; }
  for dll in $imports; do
    if [[ -n "${known[${dll,,}]:-}" ]]; then
      echo "$(basename "$program") imports $dll"
    else
      echo "$(basename "$program") imports $dll: not a KnownDLL; load it with SystemLibrary instead" >&2
      status=1
    fi
  done
done
exit $status
