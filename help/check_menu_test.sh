#!/usr/bin/env bash
# The menu check's own test: help whose table names the menu's items in
# order passes; a renamed, missing or moved item is refused.
# Usage: check_menu_test.sh CHECK_MENU
set -uo pipefail
check_menu=$1
source "$(dirname "$0")/check_outcome.sh"

# The fixture: three items, one with an access key and one with a literal
# ampersand, and a page whose table names them as the menu shows them.
write_fixture() {  # folder
  mkdir -p "$1"
  cat > "$1/tray_menu.h" <<'SOURCE'
inline constexpr std::array kTrayMenu{
    TrayMenuItem{MenuCommand::About, "About Hoplark"},
    TrayMenuItem{MenuCommand::CheckForUpdates, "Check For &Updates", true},
    TrayMenuItem{MenuCommand::Exit, "Save && Exit"},
};
SOURCE
  cat > "$1/page.htm" <<'PAGE'
<html><body>
<table summary="Other things"><tr><td>Not an item</td><td>-</td></tr></table>
<table summary="The items of the tray icon's menu and what each does">
<tr><th scope="col">Menu item</th><th scope="col">What it does</th></tr>
<tr><td>About Hoplark</td><td>Opens the About window.</td></tr>
<tr><td>Check For
Updates</td><td>Looks for a newer release.</td></tr>
<tr><td><b>Save &amp; Exit</b></td><td>Ends it.</td></tr>
</table>
</body></html>
PAGE
}

run_check() { "$check_menu" "$1/tray_menu.h" "$1/page.htm"; }

fault_renamed_in_the_help() { sed -i 's/<td>About Hoplark/<td>About/' "$1/page.htm"; }
fault_missing_from_the_help() { sed -i '/About Hoplark/d' "$1/page.htm"; }
fault_new_in_the_program() { sed -i '/MenuCommand::About,/a\    TrayMenuItem{MenuCommand::Options, "Options"},' "$1/tray_menu.h"; }
fault_moved_in_the_program() {
  sed -i -e 's/About, "About Hoplark"/CheckForUpdates, "Check For \&Updates"/' \
         -e '0,/CheckForUpdates, "Check For &Updates", true/s//About, "About Hoplark", true/' "$1/tray_menu.h"
}
fault_no_table() { sed -i "s/tray icon's menu/tray icon/" "$1/page.htm"; }
fault_no_items_in_the_program() { : > "$1/tray_menu.h"; }

check_case sound ""
check_case renamed_in_the_help "page.htm names the tray menu's items otherwise than the program does"
check_case missing_from_the_help "page.htm names the tray menu's items otherwise"
check_case new_in_the_program "page.htm names the tray menu's items otherwise"
check_case moved_in_the_program "page.htm names the tray menu's items otherwise"
check_case no_table "page.htm has no table of the tray menu's items"
check_case no_items_in_the_program "found no menu item in"

report_outcomes
