#!/usr/bin/env bash
# Proves a compiled help file's context table from the file itself: every
# context number leads to the name of a page inside the file (a path of the
# build machine, or a missing page, shows nothing on Windows), and each
# expected number leads to its page.
# Usage: check_chm.sh FILE.chm NUMBER=PAGE...
set -euo pipefail
chm=$1; shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
extract_chmLib "$chm" "$work/files" >/dev/null
for table in '#IVB' '#STRINGS'; do
  [[ -f "$work/files/$table" ]] || { echo "no $table in $chm"; exit 1; }
done

# #IVB: its length in bytes, then pairs of (context number, offset of the
# target's name in #STRINGS).
declare -A targets=()
words=($(od -An -v -tu4 "$work/files/#IVB"))
for ((i = 1; i + 1 < ${#words[@]}; i += 2)); do
  targets[${words[i]}]=$(tail -c +$((words[i + 1] + 1)) "$work/files/#STRINGS" | tr '\0' '\n' | head -n 1)
done

failed=0
for number in "${!targets[@]}"; do
  target=${targets[$number]}
  if [[ -z "$target" || "$target" == /* || "$target" == *:* || ! -f "$work/files/$target" ]]; then
    echo "context $number leads to \"$target\", which is not a page inside the file"
    failed=1
  fi
done
for expected in "$@"; do
  number=${expected%%=*} page=${expected#*=}
  if [[ "${targets[$number]:-}" != "$page" ]]; then
    echo "context $number leads to \"${targets[$number]:-}\", expected \"$page\""
    failed=1
  else
    echo "context $number -> $page"
  fi
done
exit $failed
