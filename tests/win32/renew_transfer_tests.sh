#!/usr/bin/env bash
# The updater's transfers and trust under Wine, against the release site on
# loopback ports: makes throw-away certificates and a site folder, trusts
# the test authority in the prefix, starts tests/tools/site_server.py (http
# and https with the trusted certificate; https with an untrusted one), runs
# the test program with their addresses and stops the servers by PID.
# Usage: renew_transfer_tests.sh SOURCE_DIR WINE TEST_PROGRAM TRUST_TEST_ROOT EXIT_WITH [GTEST ARGUMENTS...]
set -uo pipefail
source_dir=$1 wine=$2 test_program=$3 trust_test_root=$4 exit_with=$5
shift 5
tools=$source_dir/tests/tools
work=$(mktemp -d /tmp/hoplark-transfer.XXXXXX)
pids=()
trusted=
cleanup() {
  trap '' INT TERM  # a second signal (timeout signals the whole group) must not cut this short
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  # The prefix is the whole test run's: the throw-away authority leaves it.
  [[ -n "$trusted" ]] && "$wine" "$trust_test_root" --remove "$trusted"
  rm -rf "$work"
}
trap cleanup EXIT
# Ended from outside (ctest's time limit): the servers and the test program
# go too. The program runs in the background so that this comes at once.
trap 'exit 143' INT TERM
fail() {
  echo "renew transfer tests: $*"
  exit 1
}
[[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX/drive_c" ]] || fail "no Wine prefix (WINEPREFIX)"
to_wine() { printf 'Z:%s' "${1//\//\\}"; }

"$tools/make_test_certs.sh" "$work/certs" || fail "could not make the test certificates"
site=$work/site
mkdir -p "$site"
printf 'Hoplark update test\n' >"$site/small.txt"
head -c 300000 /dev/urandom >"$site/big.bin"
cp "$exit_with" "$site/exit_with.exe"
cp "$exit_with" "$site/setup-unsigned.exe"
cp "$exit_with" "$work/updater-unsigned.exe"
"$tools/sign_test_program.sh" "$work/certs" signing "$exit_with" "$site/setup-signed.exe" &&
  "$tools/sign_test_program.sh" "$work/certs" other-signing "$exit_with" "$site/setup-other.exe" &&
  "$tools/sign_test_program.sh" "$work/certs" signing "$exit_with" "$work/updater-signed.exe" &&
  "$tools/sign_test_program.sh" "$work/certs" untrusted-signing "$exit_with" "$site/setup-untrusted.exe" &&
  "$tools/sign_test_program.sh" "$work/certs" untrusted-signing "$exit_with" "$work/updater-untrusted.exe" ||
  fail "could not sign the test programs"
# One byte of the signed program's code changed; its signature is kept:
# a setup and an updater whose signatures no longer verify.
cp "$site/setup-signed.exe" "$site/setup-flipped.exe"
cp "$work/updater-signed.exe" "$work/updater-flipped.exe"
python3 - "$site/setup-flipped.exe" "$work/updater-flipped.exe" <<'PY' || fail "could not change a byte of the signed program"
import sys
for path in sys.argv[1:]:
    data = bytearray(open(path, "rb").read())
    data[len(data) // 3] ^= 0x01
    open(path, "wb").write(bytes(data))
PY

"$wine" "$trust_test_root" "$(to_wine "$work/certs/ca.pem")" || fail "trust_test_root.exe could not trust the test authority"
trusted=$(to_wine "$work/certs/ca.pem")

start_server() {  # ready file, arguments...
  local ready=$1
  shift
  python3 "$tools/site_server.py" --ready "$ready" "$@" &
  pids+=($!)
  local tries
  for tries in $(seq 1 100); do
    [[ -s "$ready" ]] && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  fail "the site server did not start"
}
start_server "$work/trusted.ready" --http "0=$site" --https "0=$site" \
  --cert "$work/certs/server.pem" --key "$work/certs/server.key"
start_server "$work/untrusted.ready" --https "0=$site" \
  --cert "$work/certs/untrusted-server.pem" --key "$work/certs/untrusted-server.key"
http_port=$(awk '$1 == "http" { print $2 }' "$work/trusted.ready")
https_port=$(awk '$1 == "https" { print $2 }' "$work/trusted.ready")
untrusted_port=$(awk '$1 == "https" { print $2 }' "$work/untrusted.ready")
# A port that nothing listens on: the system's choice, let go at once.
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

"$wine" "$test_program" --http-port="$http_port" --https-port="$https_port" --untrusted-port="$untrusted_port" \
  --closed-port="$closed_port" --site="$(to_wine "$site")" \
  --signed-updater="$(to_wine "$work/updater-signed.exe")" \
  --unsigned-updater="$(to_wine "$work/updater-unsigned.exe")" \
  --untrusted-updater="$(to_wine "$work/updater-untrusted.exe")" \
  --flipped-updater="$(to_wine "$work/updater-flipped.exe")" "$@" &
pids=("$!" "${pids[@]}")
wait "${pids[0]}"
