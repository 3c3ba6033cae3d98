#!/usr/bin/env bash
# Proves a compiled help file's context table: every alias target it holds
# is the name of a page inside the file (a path of the build machine, or a
# missing page, shows nothing on Windows), and each expected context number
# leads to its page.
# Usage: check_chm.sh FILE.chm NUMBER=PAGE...
set -euo pipefail
chm=$1; shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
extract_chmLib "$chm" "$work/files" >/dev/null
strings_file="$work/files/#STRINGS"
[[ -f "$strings_file" ]] || { echo "no #STRINGS in $chm"; exit 1; }

failed=0
while IFS= read -r target; do
  [[ -z "$target" ]] && continue
  if [[ "$target" == /* || "$target" == *:* || ! -f "$work/files/$target" ]]; then
    echo "alias target \"$target\" is not a page inside the file"
    failed=1
  fi
done < <(tr '\0' '\n' < "$strings_file")

# #IVB: a byte count, then pairs of (context number, offset into #STRINGS).
words=($(od -An -v -tu4 "$work/files/#IVB"))
for expected in "$@"; do
  number=${expected%%=*} page=${expected#*=} found=
  for ((i = 1; i + 1 < ${#words[@]}; i += 2)); do
    if [[ ${words[i]} == "$number" ]]; then
      found=$(tail -c +$((words[i + 1] + 1)) "$strings_file" | tr '\0' '\n' | head -n 1)
    fi
  done
  if [[ "$found" != "$page" ]]; then
    echo "context $number leads to \"$found\", expected \"$page\""
    failed=1
  else
    echo "context $number -> $page"
  fi
done
exit $failed
