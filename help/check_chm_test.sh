#!/usr/bin/env bash
# The help check's own test: a small help file passes, and each fault that
# would leave a user on a blank page is refused, naming what is wrong.
# Usage: check_chm_test.sh MAKE_CHM CHECK_CHM
set -uo pipefail
make_chm=$1 check_chm=$2
source "$(dirname "$0")/check_outcome.sh"

# The fixture: two pages that link to each other, a contents tree and an
# index that name both.
write_fixture() {  # folder
  mkdir -p "$1"
  cat > "$1/first.htm" <<'PAGE'
<html><body><h1 id="top">First</h1><p><a href="second.htm#part">On</a></p></body></html>
PAGE
  cat > "$1/second.htm" <<'PAGE'
<html><body><h1 id="part">Second</h1><p><a href="first.htm">Back</a></p></body></html>
PAGE
  for sitemap in contents.hhc index.hhk; do
    cat > "$1/$sitemap" <<'SITEMAP'
<html><body><ul>
<li><object type="text/sitemap"><param name="Name" value="First"><param name="Local" value="first.htm"></object>
<li><object type="text/sitemap"><param name="Name" value="Second"><param name="Local" value="second.htm#part"></object>
</ul></body></html>
SITEMAP
  done
}

# case name, expected message ("" for a file that passes), extra make_chm
# arguments; the fixture is changed by the function `fault_<case>` if any.
check_case() {
  local name=$1 expected=$2; shift 2
  local folder=$work/$name
  write_fixture "$folder"
  if declare -F "fault_$name" >/dev/null; then "fault_$name" "$folder"; fi
  local output status
  if ! output=$(cd "$folder" && "$make_chm" "$folder/help.chm" Test first.htm contents.hhc index.hhk \
                  first.htm=1 second.htm "$@" 2>&1); then
    echo "FAILED $name: the help file could not be made: $output"; failed=$((failed + 1)); return
  fi
  output=$("$check_chm" "$folder/help.chm" 1=first.htm 2>&1); status=$?
  record_outcome "$name" "$expected" "$status" "$output"
}

fault_dead_link() { sed -i 's/second.htm#part/gone.htm/' "$1/first.htm"; }
fault_dead_place() { sed -i 's/second.htm#part/second.htm#nowhere/' "$1/first.htm"; }
fault_contents_to_a_missing_page() { sed -i 's/value="second.htm#part"/value="ghost.htm"/' "$1/contents.hhc"; }
fault_index_to_a_missing_page() { sed -i 's/value="first.htm"/value="ghost.htm"/' "$1/index.hhk"; }
fault_page_not_in_contents() { sed -i '/value="Second"/d' "$1/contents.hhc"; }

check_case sound ""
check_case dead_link 'first.htm links to "gone.htm", which is not a file inside'
check_case dead_place 'but second.htm has no place "nowhere"'
check_case alias_to_a_missing_page 'context 2 leads to "ghost.htm", which is not a page inside the file' @2=ghost.htm
check_case alias_out_of_the_file 'context 3 leads to "C:\help\first.htm"' '@3=C:\help\first.htm'
check_case contents_to_a_missing_page 'contents.hhc links to "ghost.htm", which is not a file inside'
check_case index_to_a_missing_page 'index.hhk links to "ghost.htm", which is not a file inside'
check_case page_not_in_contents 'the contents tree does not name second.htm'

report_outcomes
