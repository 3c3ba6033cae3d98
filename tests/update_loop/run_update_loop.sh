#!/usr/bin/env bash
# Serves the update loop's release sites on loopback servers and runs the
# update loop's test program against them, in one of two ways:
#   direct  every site on its own port of 127.0.0.1 (https ones on
#           localhost), a closed port for "offline"; k-renew is started by
#           the tests with these bases. Every case but the tray menu's.
#   tray    the tray menu's cases: Hoplark hands the updater the build's
#           own web-site base, so that base's host name is made to reach a
#           loopback server for this run alone. Wine resolves names inside
#           the calling process (from /etc/hosts first), so the run goes
#           into a private mount namespace where /etc/hosts is a copy that
#           maps the name to a free loopback address, and the good site is
#           served there on the base's port. (A private network namespace
#           would not do: wineserver, outside it, makes Wine's sockets.)
#           Needs root and a mount namespace; without them the test says
#           why and is skipped (77).
# Usage: run_update_loop.sh direct|tray FIXTURES TOOLS SETTINGS_HEADER WINE PROGRAM [ARGUMENTS...]
#   FIXTURES         what make_update_fixtures.py made
#   TOOLS            tests/tools (site_server.py)
#   SETTINGS_HEADER  the generated hoplark_update_settings.h (the base)
# ARGUMENTS go to the program after this script's own, so a --gtest_filter
# there wins.
set -euo pipefail
mode=$1 fixtures=$2 tools=$3 settings_header=$4 wine=$5 program=$6
shift 6
skip=77

windows_path() { echo "Z:${1//\//\\}"; }

if [[ "$mode" == tray ]]; then
  base=$(sed -n 's/^#define HOPLARK_WEBSITE_BASE "\(.*\)"$/\1/p' "$settings_header")
  if [[ ! "$base" =~ ^http://([A-Za-z0-9.-]+)(:([0-9]+))?$ ]]; then
    echo "skipped: the build's web-site base '$base' is not http://HOST[:PORT], which a loopback server can stand in for" >&2
    exit $skip
  fi
  host=${BASH_REMATCH[1]} port=${BASH_REMATCH[3]:-80}
  if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: the tray menu's update needs root, to map $host to a loopback server in a private mount namespace" >&2
    exit $skip
  fi
  if [[ -z "${HOPLARK_UPDATE_LOOP_NAMESPACE:-}" ]] && ! unshare --mount --propagation private true 2>/dev/null; then
    echo "skipped: this machine gives no private mount namespace (unshare --mount), to map $host to a loopback server" >&2
    exit $skip
  fi
fi
[[ -f "$fixtures/fixtures.ready" ]] || { echo "no fixtures in $fixtures (update_loop_fixtures)" >&2; exit 1; }
work="$fixtures/run-$mode"
rm -rf "$work"
mkdir -p "$work"

servers=()
stop_servers() {
  local pid
  for pid in "${servers[@]}"; do
    kill "$pid" 2>/dev/null || continue
    wait "$pid" 2>/dev/null || true  # ended by the signal
  done
  servers=()
  return 0
}
trap stop_servers EXIT

# Starts site_server.py with ARGUMENTS and waits for its ready file; false
# when it ended first (an address or port in use, say).
start_server() {  # ready-file, arguments...
  local ready=$1; shift
  python3 "$tools/site_server.py" --ready "$ready" "$@" >"$ready.log" 2>&1 &
  local pid=$!
  local tries
  for tries in $(seq 1 200); do
    if [[ -s "$ready" ]]; then servers+=("$pid"); return 0; fi
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 1; }
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  return 1
}

run_program() {  # sites file, arguments...
  local sites=$1; shift
  "$wine" "$program" --fixtures="$(windows_path "$fixtures")" --sites="$(windows_path "$sites")" "$@"
}

sites="$fixtures/sites"
case "$mode" in
direct)
  names=(good higher lower up-to-date manifest-flipped notes-flipped setup-flipped other-key expired other-signer)
  arguments=()
  for name in "${names[@]}"; do arguments+=(--http "0=$sites/$name"); done
  start_server "$work/http.ready" "${arguments[@]}" --https "0=$sites/good" \
    --cert "$fixtures/certs/server.pem" --key "$fixtures/certs/server.key" ||
    { cat "$work/http.ready.log" >&2; exit 1; }
  start_server "$work/slow.ready" --http "0=$sites/slow" --slow-under /hlk/download/ ||
    { cat "$work/slow.ready.log" >&2; exit 1; }
  start_server "$work/untrusted.ready" --https "0=$sites/good" \
    --cert "$fixtures/certs/untrusted-server.pem" --key "$fixtures/certs/untrusted-server.key" ||
    { cat "$work/untrusted.ready.log" >&2; exit 1; }
  {
    index=0
    while read -r scheme port folder; do
      if [[ "$scheme" == https ]]; then
        echo "https https://localhost:$port"
        echo "https-wrong-name https://127.0.0.1:$port"  # the certificate names localhost only
      else
        echo "${names[$index]} http://127.0.0.1:$port"
        index=$((index + 1))
      fi
    done <"$work/http.ready"
    read -r _ port _ <"$work/slow.ready"
    echo "slow http://127.0.0.1:$port"
    read -r _ port _ <"$work/untrusted.ready"
    echo "https-untrusted https://localhost:$port"
    # A port that was free a moment ago and that nothing listens on.
    echo "offline http://127.0.0.1:$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  } >"$work/sites.txt"
  run_program "$work/sites.txt" --gtest_filter=-*UpdateFromTheTrayMenu* "$@"
  ;;
tray)
  if [[ -z "${HOPLARK_UPDATE_LOOP_NAMESPACE:-}" ]]; then
    trap - EXIT
    HOPLARK_UPDATE_LOOP_NAMESPACE=1 exec unshare --mount --propagation private "$0" tray "$fixtures" "$tools" \
      "$settings_header" "$wine" "$program" "$@"
  fi
  # A loopback address whose port is free (another run may hold one).
  address=
  for candidate in 127.0.0.2 127.0.0.3 127.0.0.4 127.0.0.5 127.0.0.6 127.0.0.7; do
    rm -f "$work/tray.ready"
    if start_server "$work/tray.ready" --bind "$candidate" --http "$port=$sites/good"; then
      address=$candidate
      break
    fi
  done
  [[ -n "$address" ]] || { echo "no loopback address with port $port free" >&2; cat "$work/tray.ready.log" >&2; exit 1; }
  { cat /etc/hosts; echo "$address $host"; } >"$work/hosts"
  mount --bind "$work/hosts" /etc/hosts
  echo "good $base" >"$work/sites.txt"
  run_program "$work/sites.txt" --gtest_filter=*UpdateFromTheTrayMenu* "$@"
  ;;
*)
  echo "usage: run_update_loop.sh direct|tray FIXTURES TOOLS SETTINGS_HEADER WINE PROGRAM [ARGUMENTS...]" >&2
  exit 2
  ;;
esac
