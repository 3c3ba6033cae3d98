#!/usr/bin/env bash
# The title check's own test: help that quotes only the program's titles
# passes; help that quotes a title the program does not show is refused,
# naming the page and the title.
# Usage: check_titles_test.sh CHECK_TITLES
set -uo pipefail
check_titles=$1
source "$(dirname "$0")/check_outcome.sh"

# The fixture: two titles in the sources (one declared over two lines), a
# page that quotes both, once marked up and once in prose.
write_fixture() {  # folder
  mkdir -p "$1/src/part" "$1/help"
  cat > "$1/src/part/messages.h" <<'SOURCE'
inline constexpr std::string_view kLaunchErrorTitle = "Error Launching Browser";
inline constexpr std::string_view kHotkeyNoticeTitle =
    "Hoplark Hotkey";
SOURCE
  cat > "$1/help/page.htm" <<'PAGE'
<html><body>
<h2><span class="msgtitle">Error Launching
Browser</span></h2>
<p>Hoplark shows a box titled <b>Hoplark Hotkey</b> when it starts.</p>
</body></html>
PAGE
}

run_check() { "$check_titles" "$1/src" "$1/help/page.htm"; }

fault_made_up_marked_title() { sed -i 's/Error Launching/Fatal Launch/' "$1/help/page.htm"; }
fault_made_up_title_in_prose() { sed -i 's/titled <b>Hoplark Hotkey/titled <b>Hoplark Warning/' "$1/help/page.htm"; }
fault_quoted_title_in_prose() { sed -i 's/titled <b>Hoplark Hotkey<\/b>/titled "Hotkey Trouble"/' "$1/help/page.htm"; }
fault_title_gone_from_the_program() { sed -i '/kHotkeyNoticeTitle/,+1d' "$1/src/part/messages.h"; }
fault_changed_case() { sed -i 's/Hoplark Hotkey<\/b>/HOPLARK HOTKEY<\/b>/' "$1/help/page.htm"; }
fault_no_titles_in_the_sources() { : > "$1/src/part/messages.h"; }

check_case sound ""
check_case made_up_marked_title 'page.htm names the message title "Fatal Launch Browser", which the program does not show'
check_case made_up_title_in_prose 'page.htm names the message title "Hoplark Warning"'
check_case quoted_title_in_prose 'page.htm names the message title "Hotkey Trouble"'
check_case title_gone_from_the_program 'page.htm names the message title "Hoplark Hotkey"'
check_case changed_case 'page.htm names the message title "HOPLARK HOTKEY"'
check_case no_titles_in_the_sources 'found no message title in'

report_outcomes
