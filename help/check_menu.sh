#!/usr/bin/env bash
# Proves that the help's table of the tray menu names the menu's items as
# the program shows them, in the menu's order, so that the two cannot drift
# apart.
# Usage: check_menu.sh MENU_HEADER PAGE
#
# The program's items are the captions of its menu table (each
# `TrayMenuItem{MenuCommand::Name, "caption"`), read without their access-key
# marks ("&U" reads "U", "&&" reads "&"). The help's are the first cells of
# the rows of its table whose summary begins "The items of the tray icon's
# menu". Prints both lists when they differ, and fails.
set -uo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 MENU_HEADER PAGE" >&2
  exit 2
fi
header=$1 page=$2

program_items=$(perl -0777 -ne '
    while (/TrayMenuItem\{\s*MenuCommand::\w+\s*,\s*"((?:[^"\\]|\\.)*)"/g) {
      my $t = $1; $t =~ s/&&/\x00/g; $t =~ s/&//g; $t =~ s/\x00/&/g; print "$t\n";
    }' "$header")
if [[ -z "$program_items" ]]; then
  echo "check_menu: found no menu item in $header" >&2
  exit 1
fi

help_items=$(perl -0777 -ne '
    sub text { my $t = shift; $t =~ s/<[^>]*>//g; $t =~ s/&amp;/&/g; $t =~ s/\s+/ /g; $t =~ s/^ | $//g; $t }
    if (/<table\s+summary="The items of the tray icon\x27s menu[^"]*">(.*?)<\/table>/s) {
      my $table = $1;
      while ($table =~ /<tr>\s*<td>(.*?)<\/td>/gs) { print text($1), "\n" }
    }' "$page")
if [[ -z "$help_items" ]]; then
  echo "$(basename "$page") has no table of the tray menu's items" >&2
  exit 1
fi

if [[ "$program_items" != "$help_items" ]]; then
  echo "$(basename "$page") names the tray menu's items otherwise than the program does" >&2
  echo "the program's menu:" >&2; sed 's/^/  /' <<<"$program_items" >&2
  echo "the help's table:" >&2; sed 's/^/  /' <<<"$help_items" >&2
  exit 1
fi
