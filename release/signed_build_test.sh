#!/usr/bin/env bash
# A signed build, end to end: makes a throw-away self-signed code-signing
# certificate, builds the shipped files with it in a folder of its own (the
# build's real path: hoplark.exe and k-renew.exe after strip, the
# uninstaller through makensis' !uninstfinalize, the setup program through
# !finalize), then
#   - osslsigncode verify accepts hoplark.exe, the updater k-renew.exe, the
#     setup program and the uninstaller and updater that setup installs,
#     with that certificate;
#   - the password is in no command or output of the build, nor in its folder;
#   - under Wine the signed setup installs, its uninstaller removes the
#     install, and the signed hoplark.exe starts, answers its hotkey and is
#     ended (one case of the end-to-end suite run against the signed files).
# Runs in the Wine prefix and on the display of the test run.
# Usage: signed_build_test.sh SOURCE_DIR WINE E2E_TESTS
set -uo pipefail
source_dir=$1 wine=$2 e2e_tests=$3
work=$(mktemp -d /tmp/hoplark-signed.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "signed build: $*"
  exit 1
}
[[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX/drive_c" ]] || fail "no Wine prefix (WINEPREFIX) to run the signed files in"

# The certificate: self-signed, for code signing, its key in a PKCS#12 file
# under a random password kept in a file.
password=$(openssl rand -hex 16)
printf '%s\n' "$password" > "$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Hoplark test signing" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>"$work/openssl.log" &&
  openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" \
    -passout "file:$work/password" 2>>"$work/openssl.log" ||
  { cat "$work/openssl.log"; fail "openssl could not make the test certificate"; }

# The build, its commands shown, so that the log would hold a password put
# on a command line.
log=$work/build.log
dist=$work/dist
echo "signed build: building in $work/build"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DHOPLARK_DIST_DIR="$dist/Hoplark" \
  -DHOPLARK_SIGN_PKCS12="$work/cert.p12" -DHOPLARK_SIGN_PASSWORD_FILE="$work/password" >"$log" 2>&1 &&
  cmake --build "$work/build" -j "$(nproc)" --target release_files -- -v >>"$log" 2>&1 ||
  { tail -n 40 "$log"; fail "the signed build failed"; }
grep -qF "$password" "$log" && fail "the build's log holds the password"
grep -rqIF "$password" "$work/build" && fail "the build folder holds the password"

verify() {  # file, what it is
  if osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1 &&
    grep -q "Signature verification: ok" "$work/verify.log"; then
    echo "signed build: $2 is signed with the test certificate"
  else
    cat "$work/verify.log"
    fail "$2 ($1) is not signed with the test certificate"
  fi
}
setup=$(find "$dist" -maxdepth 1 -name 'hoplark-setup-*.exe' | head -n 1)
[[ -n "$setup" ]] || fail "no setup program in $dist"
verify "$dist/Hoplark/hoplark.exe" "hoplark.exe"
verify "$dist/Hoplark/k-renew.exe" "k-renew.exe"
verify "$setup" "the setup program"

to_wine() { printf 'Z:%s' "${1//\//\\}"; }

# The uninstaller exists only inside setup: install into a folder of this
# test's own, check the installed copy, then uninstall in place.
folder='C:\hoplark-signed-test'
installed=$WINEPREFIX/drive_c/hoplark-signed-test
rm -rf "$installed"
WINEDEBUG=-all "$wine" "$setup" /S "/D=$folder" >"$work/setup.log" 2>&1
result=$?
[[ $result -eq 0 && -f "$installed/uninstall.exe" ]] ||
  { cat "$work/setup.log"; fail "the signed setup program did not install (exit code $result)"; }
# Checked in a subshell, so that a failure still uninstalls: the prefix is
# the whole test run's.
(verify "$installed/uninstall.exe" "the installed uninstaller" &&
  verify "$installed/k-renew.exe" "the installed k-renew.exe")
uninstaller_signed=$?
WINEDEBUG=-all "$wine" "$installed/uninstall.exe" /S "_?=$folder" >"$work/uninstall.log" 2>&1
result=$?
[[ $uninstaller_signed -eq 0 ]] || { rm -rf "$installed"; exit 1; }
[[ $result -eq 0 && ! -e "$installed/hoplark.exe" && ! -e "$installed/k-renew.exe" ]] ||
  { cat "$work/uninstall.log"; rm -rf "$installed"; fail "the signed uninstaller did not uninstall (exit code $result)"; }
# Run in place, the uninstaller leaves a copy of itself behind that removes
# its file and the folder once it has ended: waited for, with a deadline.
for _ in $(seq 150); do [[ -e "$installed" ]] || break; sleep 0.2; done
[[ ! -e "$installed" ]] || { ls -la "$installed"; rm -rf "$installed"; fail "the signed uninstaller left its folder behind"; }
echo "signed build: the signed setup program installed and its uninstaller uninstalled"

WINEDEBUG=-all "$wine" "$e2e_tests" "--dist=$(to_wine "$dist/Hoplark")" "--setup=$(to_wine "$setup")" \
  --gtest_filter='LaunchTest.TheHotkeyOpensTheCopiedAddressAndEmptiesTheClipboard' >"$work/e2e.log" 2>&1
if ! grep -q '\[  PASSED  \] 1 test\.' "$work/e2e.log" || grep -q '\[  FAILED  \]' "$work/e2e.log"; then
  cat "$work/e2e.log"
  fail "the signed hoplark.exe did not pass its end-to-end case under Wine"
fi
echo "signed build: the signed hoplark.exe starts, opens the copied address on its hotkey and ends under Wine"
echo "signed build: ok"
