# Sourced by the scripts that run Windows programs: the 64-bit wine loader
# called directly, a prefix inside the build folder, and a virtual display.

WINE64=/usr/lib/wine/wine64
export WINELOADER=$WINE64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# wine_prefix <folder>: use (and boot once) the prefix in the folder.
wine_prefix() {
  export WINEPREFIX=$1
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    "$WINE64" wineboot -i >/dev/null 2>&1 || true
    wineserver -w 2>/dev/null || true
  fi
}

# start_xvfb: a virtual display for programs that create windows.
start_xvfb() {
  [[ -n "${VELMORA_XVFB_PID:-}" ]] && return 0
  local n
  for n in $(seq 90 130); do
    # A lock left by a display that is gone does not count.
    if [[ -e /tmp/.X$n-lock ]] && kill -0 "$(tr -d ' ' < /tmp/.X$n-lock)" 2>/dev/null; then continue; fi
    [[ -e /tmp/.X$n-lock ]] && rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
    [[ -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    VELMORA_XVFB_PID=$!
    export DISPLAY=":$n"
    # Another run may have chosen the same display a moment before: ours
    # holds it once its lock names it and its socket is there; one that lost
    # the lock ends (on a busy machine not always at once).
    local tries
    for tries in $(seq 1200); do
      kill -0 "$VELMORA_XVFB_PID" 2>/dev/null || break
      [[ "$(tr -d ' ' 2>/dev/null < /tmp/.X$n-lock)" == "$VELMORA_XVFB_PID" && -e /tmp/.X11-unix/X$n ]] && return 0
      sleep 0.05
    done
    kill "$VELMORA_XVFB_PID" 2>/dev/null
    wait "$VELMORA_XVFB_PID" 2>/dev/null
    unset VELMORA_XVFB_PID
  done
  echo "no free display for Xvfb" >&2
  return 1
}

stop_xvfb() {
  [[ -n "${VELMORA_XVFB_PID:-}" ]] && kill "$VELMORA_XVFB_PID" 2>/dev/null || true
  unset VELMORA_XVFB_PID
}
