# Sourced by the scripts: a headless X display and a private Wine prefix whose
# programs all share one virtual desktop (one input queue, one tray).

# Starts Xvfb on a free display and exports DISPLAY; XVFB_PID is its process.
start_private_display() {
  local number
  for number in $(seq 90 140); do
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$number"
    local tries
    for tries in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_private_display() {
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# Uses (and on first use creates) a prefix whose default is a 1024x768
# virtual desktop called Hoplark.
use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
  if [[ ! -f "$WINEPREFIX/.hoplark-desktop" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Hoplark /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Hoplark /t REG_SZ /d 1024x768 /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.hoplark-desktop"
  fi
}

stop_wine_prefix() {
  [[ -n "${WINEPREFIX:-}" ]] && wineserver -k >/dev/null 2>&1
  return 0
}
