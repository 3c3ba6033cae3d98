# Sourced by the scripts: a headless X display and a private Wine prefix whose
# programs all share one virtual desktop (one input queue, one tray).

# Starts our own Xvfb on a display number it chooses itself (so two runs on
# one machine never share a display) and exports DISPLAY; XVFB_PID is its
# process.
start_private_display() {
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  local tries
  for tries in $(seq 1 100); do
    if [[ -s "$numberFile" ]]; then
      export DISPLAY=":$(head -n 1 "$numberFile")"
      rm -f "$numberFile"
      xdpyinfo >/dev/null 2>&1 && return 0
      stop_private_display
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numberFile"
  echo "could not start Xvfb" >&2
  return 1
}

stop_private_display() {
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# Uses (and on first use creates) a prefix whose default is a 1024x768
# virtual desktop called Hoplark, and in which a crashing program ends at
# once instead of waiting in the debugger. A prefix is marked ready only once
# every step of its making has succeeded; a half-made one is made again.
use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
  if [[ ! -f "$WINEPREFIX/.hoplark-prefix-ready" ]]; then
    # Only a prefix these scripts began to make is made again: never anyone
    # else's (a user's ~/.wine, say).
    if [[ -e "$WINEPREFIX" && ! -f "$WINEPREFIX/.hoplark-prefix-making" && ! -f "$WINEPREFIX/.hoplark-desktop" &&
          -n "$(ls -A "$WINEPREFIX")" ]]; then
      echo "$WINEPREFIX is not a prefix of these scripts; leaving it alone" >&2
      return 1
    fi
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    touch "$WINEPREFIX/.hoplark-prefix-making"
    if ! wineboot -i >/dev/null 2>&1 ||
       ! wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Hoplark /f >/dev/null 2>&1 ||
       ! wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Hoplark /t REG_SZ /d 1024x768 /f >/dev/null 2>&1 ||
       ! wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ \
           /d no-debugger.exe /f >/dev/null 2>&1 ||
       ! wineserver -w; then
      echo "could not make the Wine prefix $WINEPREFIX" >&2
      wineserver -k >/dev/null 2>&1
      rm -rf "$WINEPREFIX"
      return 1
    fi
    touch "$WINEPREFIX/.hoplark-prefix-ready"
  fi
  unlock_test_paths
  mark_test_environment
}

# For runs of many Wine programs (the tests): one Wine session for the whole
# run, until stop_wine_prefix. Debian's wineserver runs with -p0 and ends its
# session with its last program, so every Wine call of a script started a
# server and a session of its own; a call whose server fails to start is
# ended by Wine with exit code 1 and no word (ntdll's start_server), as CI
# once saw. Here no call starts a server. The session's own programs (the
# services, the desktop) inherit the descriptors of the program that starts
# the session and live as long as it: a program with none of ours starts it,
# so that no pipe a caller reads stays open until the run ends. A server of
# the prefix that runs already is one a killed run left behind: it goes.
keep_wine_session() {
  local log="$WINEPREFIX/.hoplark-session.log" status
  : >"$log"
  run_detached wineserver -p
  status=$?
  if [[ $status -eq 2 ]]; then  # the lock: a server of the prefix runs
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    run_detached wineserver -p
    status=$?
  fi
  if [[ $status -ne 0 ]]; then
    echo "could not start the wineserver of $WINEPREFIX (exit code $status; see $log)" >&2
    return 1
  fi
  run_detached wine winepath -w 'C:\' || { echo "could not start the Wine session (see $log)" >&2; return 1; }
}

# Runs a command with no descriptor of the caller's but the session log.
run_detached() {
  (
    local fd
    for fd in /proc/$BASHPID/fd/*; do
      fd=${fd##*/}
      [[ $fd -gt 2 ]] && eval "exec $fd>&-" 2>/dev/null
    done
    exec "$@" </dev/null >>"$WINEPREFIX/.hoplark-session.log" 2>&1
  )
}

# The program's data folder in the prefix, by the name the build gives it.
hoplark_data_folder() {
  local names name
  names="$(dirname "${BASH_SOURCE[0]}")/../../cmake/hoplark_shared_names.cmake"
  name=$(sed -n 's/^ *DataFolderName *"\(.*\)"$/\1/p' "$names")
  echo "$WINEPREFIX/drive_c/ProgramData/${name:?no DataFolderName in $names}"
}

# The tests make files and folders immutable (chattr +i: Wine runs them as
# root) and undo it in destructors; a run that ended abnormally (a crash, a
# kill, a ctest timeout) leaves them locked. These are every path the tests
# lock: the data folder (the settings file), and the test root (the program
# folder, the locked application-data folder). Errors (a path not there, a
# file system without attributes) are of no matter.
unlock_test_paths() {
  local path
  for path in "$(hoplark_data_folder)" "$WINEPREFIX/drive_c/HoplarkTest"; do
    if [[ -e "$path" ]]; then chattr -R -i "$path" >/dev/null 2>&1 || true; fi
  done
  return 0
}

# The end-to-end programs change the prefix (the http handler, the program
# and data folders) and drive the display: they run only where this token,
# kept in the prefix and in the environment, and the display agree.
mark_test_environment() {
  HOPLARK_TEST_TOKEN="$(date +%s%N)-$$-$RANDOM"
  export HOPLARK_TEST_TOKEN
  printf '%s\n%s\n' "$HOPLARK_TEST_TOKEN" "$DISPLAY" > "$WINEPREFIX/drive_c/hoplark-test-environment"
}

stop_wine_prefix() {
  [[ -n "${WINEPREFIX:-}" ]] && wineserver -k >/dev/null 2>&1
  [[ -n "${WINEPREFIX:-}" ]] && rm -f "$WINEPREFIX/drive_c/hoplark-test-environment"
  [[ -n "${WINEPREFIX:-}" ]] && unlock_test_paths
  return 0
}
