#!/usr/bin/env bash
# Proves that every message title the help quotes is one the program shows,
# so that the help and the program cannot drift apart.
# Usage: check_titles.sh SOURCE_FOLDER PAGE...
#
# The program's titles are its message boxes' title constants: every
# `kSomethingTitle = "..."` in the sources. The help quotes a title either
# marked up as <span class="msgtitle">...</span> or in prose right after the
# word "titled" (in bold or in double quotes). Prints each title that the
# help quotes and the program does not show, and fails.
set -uo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 SOURCE_FOLDER PAGE..." >&2
  exit 2
fi
sources=$1; shift

# One title a line. Line breaks and runs of blanks inside a title count as
# one blank, as a browser shows them.
program_titles=$(find "$sources" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 perl -0777 -ne 'while (/\bk\w*Title\s*=\s*"((?:[^"\\]|\\.)*)"/g) { print "$1\n" }' | sort -u)
if [[ -z "$program_titles" ]]; then
  echo "check_titles: found no message title in $sources" >&2
  exit 1
fi

failed=0
for page in "$@"; do
  while IFS= read -r title; do
    [[ -z "$title" ]] && continue
    if ! grep -qxF -- "$title" <<<"$program_titles"; then
      echo "$(basename "$page") names the message title \"$title\", which the program does not show" >&2
      failed=1
    fi
  done < <(perl -0777 -ne '
      sub text { my $t = shift; $t =~ s/<[^>]*>//g; $t =~ s/&amp;/&/g; $t =~ s/\s+/ /g; $t =~ s/^ | $//g; $t }
      while (/<span\s+class="msgtitle">(.*?)<\/span>/gs) { print text($1), "\n" }
      while (/\btitled\s+(?:<b>(.*?)<\/b>|"([^"]*)")/gs) { print text(defined $1 ? $1 : $2), "\n" }
    ' "$page")
done
exit $failed
