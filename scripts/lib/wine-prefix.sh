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
  keep_wine_session || return 1
  unlock_test_paths
  mark_test_environment
}

# Starts the prefix's wineserver to stay until stop_wine_prefix, so that every
# program of the run joins one Wine session. Debian's wineserver starts with
# -p0: it shuts its session down the moment the last program ends, and a
# program that starts while it does, as the next step of a script or the next
# test does, can meet the old server's end: seen as a tool ending with exit
# code 1 and no output of its own. The server keeps no terminal or pipe of
# ours open, so a run killed before its trap ran cannot leave a reader waiting.
keep_wine_session() {
  wineserver -p </dev/null >/dev/null 2>&1
  local status=$?
  # 2: a server of this prefix runs already; it is used as it is.
  [[ $status -eq 0 || $status -eq 2 ]] && return 0
  echo "could not start the wineserver of $WINEPREFIX (exit code $status)" >&2
  return 1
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
