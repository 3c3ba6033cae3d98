#!/usr/bin/env bash
# Proves a compiled help file from the file itself, as the help viewer will
# read it on a machine that has nothing but the file:
#  - every context number leads to the name of a page inside the file (a
#    path of the build machine, or a missing page, shows nothing on
#    Windows), and each expected number leads to its page;
#  - the file names its contents tree, its index and its default page, and
#    so do its windows, and all of them are inside;
#  - every link of every page, of the style sheet, of the contents tree and
#    of the index leads to a file inside (no scheme, no absolute path, no
#    way out of the file), and a link to a place in a page to a place that
#    page has;
#  - the contents tree names every page;
#  - no page holds a script (the viewer's old engine, and no need).
# Usage: check_chm.sh FILE.chm NUMBER=PAGE...
set -euo pipefail
chm=$1; shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=$work/files
extract_chmLib "$chm" "$files" >/dev/null
for table in '#IVB' '#STRINGS' '#SYSTEM'; do
  [[ -f "$files/$table" ]] || { echo "no $table in $chm"; exit 1; }
done

failed=0
fail() { echo "$*"; failed=1; }

# A name inside the file: relative, plain, and there.
inside() { [[ -n "$1" && "$1" != /* && "$1" != *:* && "$1" != *\\* && "$1" != *..* && -f "$files/$1" ]]; }

# --- Contexts. #IVB: its length in bytes, then pairs of (context number,
# offset of the target's name in #STRINGS).
# Bytes of a file, read by count so that no reader of a pipe stops early.
bytes_of() { dd if="$1" bs=1 skip="$2" count="$3" status=none; }
string_at() { bytes_of "$files/#STRINGS" "$1" 1024 | tr '\0' '\n' | sed -n 1p; }
declare -A targets=()
words=($(od -An -v -tu4 "$files/#IVB"))
for ((i = 1; i + 1 < ${#words[@]}; i += 2)); do
  targets[${words[i]}]=$(string_at "${words[i + 1]}")
done
for number in "${!targets[@]}"; do
  inside "${targets[$number]}" || fail "context $number leads to \"${targets[$number]}\", which is not a page inside the file"
done
for expected in "$@"; do
  number=${expected%%=*} page=${expected#*=}
  if [[ "${targets[$number]:-}" != "$page" ]]; then
    fail "context $number leads to \"${targets[$number]:-}\", expected \"$page\""
  else
    echo "context $number -> $page"
  fi
done

# --- #SYSTEM: a version word, then entries of (code, length, data); code 0
# names the contents tree, code 1 the index.
declare -A system=()
bytes=($(od -An -v -tu1 "$files/#SYSTEM"))
for ((at = 4; at + 4 <= ${#bytes[@]}; )); do
  code=$((bytes[at] + 256 * bytes[at + 1]))
  length=$((bytes[at + 2] + 256 * bytes[at + 3]))
  value=$(bytes_of "$files/#SYSTEM" $((at + 4)) "$length" | tr -d '\0')
  system[$code]=$value
  at=$((at + 4 + length))
done
contents=${system[0]:-} index=${system[1]:-}
inside "$contents" || fail "the contents tree \"$contents\" is not a file inside"
inside "$index" || fail "the index \"$index\" is not a file inside"
[[ -z "${system[2]:-}" ]] || inside "${system[2]}" || fail "the default page \"${system[2]}\" is not a page inside"

# --- #WINDOWS: a count and an entry size, then the windows; each names its
# contents tree, index, default page and home page by offsets in #STRINGS.
if [[ -f "$files/#WINDOWS" ]]; then
  words=($(od -An -v -tu4 "$files/#WINDOWS"))
  entry_words=$((words[1] / 4))
  for ((window = 0; window < words[0]; window++)); do
    base=$((2 + window * entry_words))
    for field in 24 25 26 27; do  # byte offsets 0x60 to 0x6C
      offset=${words[base + field]}
      ((offset == 0)) && continue
      name=$(string_at "$offset")
      [[ -z "$name" ]] || inside "$name" || fail "window $window names \"$name\", which is not a file inside"
    done
  done
fi

# --- Links.
pages=()
while IFS= read -r page; do pages+=("$page"); done < <(cd "$files" && find . -maxdepth 1 -type f \( -iname '*.htm' -o -iname '*.html' \) | sed 's|^\./||' | sort)
[[ ${#pages[@]} -gt 0 ]] || fail "no pages in $chm"

# Every link target of one file, one a line.
links_of() {
  local file=$files/$1
  case "$1" in
    *.hhc | *.hhk)
      local objects locals
      objects=$(grep -oi '<object[[:space:]]*type="text/sitemap"' "$file" | wc -l || true)
      locals=$(grep -oiE '<param[[:space:]]+name="Local"[[:space:]]+value="[^"]*"' "$file" | wc -l || true)
      [[ "$objects" -eq "$locals" ]] || echo "::$objects entries but $locals targets"
      grep -oiE '<param[[:space:]]+name="Local"[[:space:]]+value="[^"]*"' "$file" | sed -E 's/.*value="([^"]*)"/\1/I' || true
      ;;
    *.css)
      grep -oiE 'url\([^)]*\)|@import[^;]*' "$file" | sed -E "s/^url\(['\"]?//I; s/['\"]?\)$//; s/^@import[[:space:]]*//I" || true
      ;;
    *)
      grep -oiE "(href|src|background)[[:space:]]*=[[:space:]]*(\"[^\"]*\"|'[^']*'|[^[:space:]>]+)" "$file" |
        sed -E "s/^[a-z]+[[:space:]]*=[[:space:]]*//I; s/^[\"']//; s/[\"']$//" || true
      grep -oiE 'url\([^)]*\)' "$file" | sed -E "s/^url\(['\"]?//I; s/['\"]?\)$//" || true
      ;;
  esac
}

has_place() { grep -qiE "(name|id)[[:space:]]*=[[:space:]]*[\"']?$2[\"' >]" "$files/$1"; }

checked=0
for source in "${pages[@]}" "$contents" "$index" $(cd "$files" && find . -maxdepth 1 -type f -iname '*.css' | sed 's|^\./||'); do
  [[ -f "$files/$source" ]] || continue
  if grep -qi '<script' "$files/$source"; then fail "$source holds a script"; fi
  while IFS= read -r link; do
    [[ -n "$link" ]] || continue
    if [[ "$link" == ::* ]]; then fail "$source: ${link#::}"; continue; fi
    target=${link%%#*} place=
    [[ "$link" == *#* ]] && place=${link#*#}
    [[ -z "$target" ]] && target=$source
    if ! inside "$target"; then
      fail "$source links to \"$link\", which is not a file inside"
    elif [[ -n "$place" ]] && ! has_place "$target" "$place"; then
      fail "$source links to \"$link\", but $target has no place \"$place\""
    fi
    checked=$((checked + 1))
  done < <(links_of "$source")
done
echo "$checked links checked"

# --- The contents tree names every page.
if [[ -f "$files/$contents" ]]; then
  named=$(links_of "$contents" | sed 's/#.*//' | sort -u)
  unnamed=0
  for page in "${pages[@]}"; do
    grep -qxF "$page" <<<"$named" || { fail "the contents tree does not name $page"; unnamed=1; }
  done
  [[ $unnamed -eq 1 ]] || echo "the contents tree names all ${#pages[@]} pages"
fi
exit $failed
