# Sourced by the real-program tests: a real X server with a window manager, and the program on a
# faked date. The sourcing script is run again under Xvfb (and whatever wraps it) the first time.

# run_in_x_session SCRIPT ARGS... [-- WRAPPER...]: re-runs the script under xvfb-run, once.
run_in_x_session() {
  [ -n "${OSTARIL_IN_XVFB:-}" ] && return 0
  export OSTARIL_IN_XVFB=1
  exec ${X_SESSION_WRAPPER:-} xvfb-run -a -s "-screen 0 1024x768x24" "$@"
}

# openbox, ready once it says it can activate windows.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  for _ in $(seq 100); do xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break; sleep 0.1; done
}

# start_on_date DATE PROGRAM: starts the program at 10:00 of a faked date and sets $win to its main
# window. The faked clock can stall a start: one more try then.
start_on_date() {
  local attempt
  win=
  for attempt in 1 2; do
    faketime "$1 10:00:00" "$2" >/dev/null 2>&1 &
    win=$(timeout 20 xdotool search --sync --limit 1 --name '^Ostaril de festivos en Colombia - ' 2>/dev/null | head -1 || true)
    [ -n "$win" ] && return 0
    echo "note: no window after 20 s on try $attempt"
    kill -9 $! 2>/dev/null || true
  done
  return 1
}

# faketime preloads its library ahead of a sanitizer build's runtime; let that be.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export QT_QPA_PLATFORM=xcb
