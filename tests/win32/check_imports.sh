#!/usr/bin/env bash
# Proves that a built program needs no DLL beyond Windows' own: a MinGW
# runtime DLL (libstdc++, libgcc, libwinpthread) would be missing on a user's
# machine. Prints the imported DLLs.
# Usage: check_imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1
program=$2
# Windows' own libraries that a program of ours may import; msvcrt.dll is the
# system's C runtime, part of every Windows since 2000.
declare -A allowed=()
for dll in advapi32 comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleacc oleaut32 shcore \
           shell32 shlwapi user32 uxtheme version winmm; do
  allowed[$dll.dll]=1
done
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
[[ -n "$imports" ]] || { echo "no import table in $program"; exit 1; }
status=0
for dll in $imports; do
  if [[ -n "${allowed[${dll,,}]:-}" ]]; then
    echo "imports $dll"
  else
    echo "imports $dll: not one of Windows' own libraries"
    status=1
  fi
done
exit $status
