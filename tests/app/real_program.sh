#!/usr/bin/env bash
# The real program under a real X server (Xvfb, with a window manager) on a faked date: its
# window, caption, colours, stay-on-top state, and a clean exit.
# Usage: real_program.sh PATH/TO/ostaril
set -euo pipefail
program=$(realpath "$1")

if [ -z "${OSTARIL_IN_XVFB:-}" ]; then
  export OSTARIL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
# faketime preloads its library ahead of a sanitizer build's runtime; let that be.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts the program on a date and sets $pid and $win.
start() {
  faketime "$1 10:00:00" "$program" >"$work/out.txt" 2>&1 &
  pid=$!
  win=$(timeout 30 xdotool search --sync --limit 1 --pid "$pid" --name 'Ostaril de festivos' 2>/dev/null | head -1 || true)
  [ -n "$win" ] || { fail "$1: no window appeared: $(cat "$work/out.txt")"; return 1; }
  sleep 0.3
}

# Closes the window as a user does (Alt+F4) and checks the exit code.
close_and_check_exit() {
  local id
  id=$(xdotool search --limit 1 --pid "$pid" --name 'Ostaril de festivos' | head -1)
  xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
  local rc=0
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then fail "$1: still running after Alt+F4"; kill "$pid"; fi
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
}

# The colour of a main-calendar cell (column, row) in the one-month view, as #RRGGBB.
cell_colour() {
  local x y
  eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4}')"
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$((x + 12 + $1 * 58 + 3))+$((y + 12 + $2 * 17 + 8))" -format '#%[hex:p{0,0}]' info: | cut -c1-7
}

expect_colour() {  # day col row colour
  local got
  got=$(cell_colour "$2" "$3")
  [ "$got" = "$4" ] || fail "day $1: colour $got, expected $4"
}

echo "== 9 March 1998: caption, colours, stay on top, exit code"
start 1998-03-09
caption=$(xdotool getwindowname "$win")
[ "$caption" = "Ostaril de festivos en Colombia - Marzo de 1998" ] || fail "caption: $caption"
expect_colour 9 1 2 '#008000'   # today, green
expect_colour 15 0 3 '#0000FF'  # Sunday, blue
expect_colour 23 1 4 '#FF0000'  # San Jose moved to Monday, red
expect_colour 19 4 3 '#FFFFFF'  # Thursday 19 March, white

xdotool windowactivate --sync "$win" key --clearmodifiers alt+v
sleep 0.5
win=$(xdotool search --limit 1 --pid "$pid" --name 'Ostaril de festivos' | head -1)
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "stay on top: not above: $(xprop -id "$win" _NET_WM_STATE)"
xwininfo -id "$win" | grep -q 'IsViewable' || fail "stay on top: window not visible"
xdotool windowactivate --sync "$win" key --clearmodifiers alt+p
sleep 0.5
win=$(xdotool search --limit 1 --pid "$pid" --name 'Ostaril de festivos' | head -1)
if xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then fail "back to normal: still above"; fi
close_and_check_exit "1998-03-09"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
