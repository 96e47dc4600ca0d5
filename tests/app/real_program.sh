#!/usr/bin/env bash
# The real program under a real X server (Xvfb, with a window manager) on a faked date: its
# window, caption, colours, stay-on-top state, and a clean exit.
# Usage: real_program.sh PATH/TO/ostaril
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/x_session.sh"
run_in_x_session "$0" "$@"

work=$(mktemp -d)
trap 'end_programs; rm -rf "$work"' EXIT
start_window_manager || { echo "0 passed, 1 failed"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts the program on a date (further arguments go to the program) and sets $pid and $prog (the
# program) and $win (its main window, once mapped).
start() {
  local date=$1
  shift
  faked_clock "$date"
  "${faked_clock[@]}" "$program" "$@" >"$work/out.txt" 2>&1 &
  pid=$! prog=$!
  win=$(timeout 120 xdotool search --sync --onlyvisible --all --limit 1 --pid "$prog" \
        --name '^Ostaril de festivos en Colombia - ' 2>/dev/null | head -1 || true)
  [ -n "$win" ] || { fail "$date: no window after 120 s: $(cat "$work/out.txt")"; end_program "$pid"; return 1; }
}

# Top-level windows of the program other than the main window: an error box would be one.
other_windows() {
  xdotool search --all --onlyvisible --pid "$prog" --name '' 2>/dev/null | while read -r w; do
    name=$(xdotool getwindowname "$w")
    case "$name" in "Ostaril de festivos en Colombia - "*) ;; *) echo "$name" ;; esac
  done
}

# CPU time of the program in clock ticks (user + system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$prog/stat"; }

# Closes the window as a user does (Alt+F4) and checks the exit code.
close_and_check_exit() {
  local id
  id=$(xdotool search --all --limit 1 --pid "$prog" --name '^Ostaril de festivos' | head -1)
  type_keys "$id" alt+F4 || failures=$((failures + 1))
  local rc=0
  ended() { ! kill -0 "$pid" 2>/dev/null; }
  wait_for 30 ended || { fail "$1: still running 30 s after Alt+F4 ($keys_typed)"; end_program "$pid"; }
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
}

# The colour of a main-calendar cell (column, row) in the one-month view, as #RRGGBB: by its
# label, or with a third argument "corner" at its top right corner, where a deadline folds it.
cell_colour() {
  local x y dx=3 dy=8
  [ "${3:-}" != corner ] || dx=55 dy=1
  eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4}')"
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$((x + 12 + $1 * 58 + dx))+$((y + 12 + $2 * 17 + dy))" -format '#%[hex:p{0,0}]' info: | cut -c1-7
}

# Until the cell shows the colour, for at most 30 s: the window paints a moment after it maps.
expect_colour() {  # day col row colour
  shows_colour() { got=$(cell_colour "$1" "$2") && [ "$got" = "$3" ]; }
  local got=
  wait_for 30 shows_colour "$2" "$3" "$4" || fail "day $1: colour $got, expected $4"
}

# Whether the main window is kept above others, once the window manager has had 30 s to say so.
stays_above() {  # yes|no
  local state
  above_is() {
    win=$(xdotool search --all --limit 1 --pid "$prog" --name '^Ostaril de festivos' | head -1)
    state=$(xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo yes || echo no)
    [ "$state" = "$1" ]
  }
  wait_for 30 above_is "$1" || true
  echo "$state"
}

# Until the program's CPU time stays the same for half a second: start-up's work done.
settled() {
  local before
  before=$(cpu_ticks)
  sleep 0.5  # the span measured
  [ "$(cpu_ticks)" -eq "$before" ]
}

echo "== 9 March 1998: caption, colours, stay on top, exit code"
start 1998-03-09
caption=$(xdotool getwindowname "$win")
[ "$caption" = "Ostaril de festivos en Colombia - Marzo de 1998" ] || fail "caption: $caption"
expect_colour 9 1 2 '#008000'   # today, green
expect_colour 15 0 3 '#0000FF'  # Sunday, blue
expect_colour 23 1 4 '#FF0000'  # San Jose moved to Monday, red
expect_colour 19 4 3 '#FFFFFF'  # Thursday 19 March, white

type_keys "$win" alt+v || failures=$((failures + 1))
[ "$(stays_above yes)" = yes ] || fail "stay on top: not above: $(xprop -id "$win" _NET_WM_STATE) ($keys_typed)"
xwininfo -id "$win" | grep -q 'IsViewable' || fail "stay on top: window not visible"
type_keys "$win" alt+p || failures=$((failures + 1))
[ "$(stays_above no)" = no ] || fail "back to normal: still above ($keys_typed)"
close_and_check_exit "1998-03-09"

echo "== Idle: no CPU time while nobody uses the window; without a register, no database or deadlines code loaded"
XDG_DATA_HOME="$work/no-register" start 2026-12-15
expect_colour 15 2 3 '#008000'  # today painted
wait_for 60 settled || fail "idle: the program never stopped working after start-up"
loaded=$(grep -oE '[^/ ]*(sqlite|vencimientos)[^/ ]*$' "/proc/$prog/maps" | sort -u | tr '\n' ' ' || true)
[ -z "$loaded" ] || fail "no register: loaded anyway: $loaded"
before=$(cpu_ticks)
sleep 3  # three seconds of nobody using it: the span measured, not a wait
after=$(cpu_ticks)
echo "CPU time after start-up: $before ticks; 3 idle seconds later: $after ticks"
[ "$after" -eq "$before" ] || fail "idle: CPU time grew from $before to $after ticks"
close_and_check_exit "idle"

echo "== Ctrl+P: the print dialog over the window, from the module loaded for it, and Escape closes it"
start 2026-12-15
type_keys "$win" ctrl+p || failures=$((failures + 1))
# The patterns are ASCII: xdotool matches them by the C library's regular expressions, which in
# the C locale take "ñ" for two characters.
dialog=$(find_window 30 "$prog" '^Imprimir el a.+ 2026$')
if [ -n "$dialog" ]; then
  type_keys "$dialog" Escape || failures=$((failures + 1))
  dialog_gone() { ! xdotool search --onlyvisible --all --pid "$prog" --name '^Imprimir el a' >/dev/null 2>&1; }
  wait_for 30 dialog_gone || fail "print: the dialog stayed after Escape ($keys_typed)"
else
  fail "print: no dialog «Imprimir el año 2026» within 30 s ($keys_typed); other windows: $(other_windows)"
fi
close_and_check_exit "print"

echo "== The register: a deadline added from the menu with the keyboard, and one by festivos, marked"
festivos=$(dirname "$program")/festivos
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
expect_corner() {  # what col row colour
  corner_is() { got=$(cell_colour "$1" "$2" corner) && [ "$got" = "$3" ]; }
  local got=
  wait_for 30 corner_is "$2" "$3" "$4" || fail "$1: corner $got, expected $4"
}
start 2026-12-15
expect_colour 15 2 3 '#008000'
expect_corner "30 December before" 3 5 '#FFFFFF'
type_keys "$win" shift+F10 Up Up Up Return || failures=$((failures + 1))
dialog=$(find_window 30 "$prog" '^Nuevo vencimiento$')
if [ -n "$dialog" ]; then
  xdotool type --delay 20 "Alegatos" && type_keys "$dialog" alt+g || failures=$((failures + 1))
  dialog_closed() { ! xdotool search --onlyvisible --all --pid "$prog" --name '^Nuevo vencimiento$' >/dev/null 2>&1; }
  wait_for 30 dialog_closed || fail "new deadline: the dialog stayed after Alt+G ($keys_typed)"
  # 10 working days from 15 December, as festivos counts them
  expected=$("${faked_clock[@]}" "$festivos" sumar 2026-12-15 10 | head -1)
  listed=$("${faked_clock[@]}" "$festivos" vencimientos | tr -s ' ')
  [ "$listed" = "1 $expected miércoles quedan 10 días hábiles Alegatos" ] || fail "new deadline: listed as «$listed»"
  expect_corner "30 December, saved from the window" 3 5 '#000000'
  grep -q 'libsqlite3' "/proc/$prog/maps" || fail "register: no libsqlite3 in the program's maps once it has one"
else
  fail "new deadline: no dialog within 30 s ($keys_typed); other windows: $(other_windows)"
fi
"${faked_clock[@]}" "$festivos" vencimientos agregar Traslado 2026-12-22 >/dev/null || fail "festivos could not add"
expect_corner "22 December, added by festivos" 2 4 '#000000'
# The window's own reads of the register must not wake it again: idle stays idle with a register.
wait_for 60 settled || fail "register: the program never stopped working after the change"
before=$(cpu_ticks)
sleep 3  # three seconds of nobody using it: the span measured, not a wait
after=$(cpu_ticks)
[ "$after" -eq "$before" ] || fail "register: idle, CPU time grew from $before to $after ticks"
type_keys "$win" shift+F10 Up Up Return || failures=$((failures + 1))
list=$(find_window 30 "$prog" '^Vencimientos$')
if [ -n "$list" ]; then
  type_keys "$list" alt+c || failures=$((failures + 1))  # the soonest, 22 December, done
  done_listed() { "${faked_clock[@]}" "$festivos" vencimientos --todos | grep -q ' cumplido *Traslado$'; }
  wait_for 30 done_listed || fail "list: 22 December not marked done ($keys_typed); other windows: $(other_windows)"
  type_keys "$list" Escape || failures=$((failures + 1))  # the list off the calendar it covers
  expect_corner "22 December, done from the list" 2 4 '#FFFFFF'
  expect_corner "30 December, still pending" 3 5 '#000000'
else
  fail "list: no window «Vencimientos» within 30 s ($keys_typed); other windows: $(other_windows)"
fi
close_and_check_exit "register"
unset XDG_DATA_HOME XDG_CONFIG_HOME

echo "== The command line is not read"
start 2026-12-15 -platform offscreen --help -style windows
[ "$(xdotool getwindowname "$win")" = "Ostaril de festivos en Colombia - Diciembre de 2026" ] || fail "arguments changed the window"
close_and_check_exit "arguments"

echo "== Hard dates: the window opens with its caption and no error box, and closes with exit code 0"
# date, expected caption's month and year; a clock outside 1901-9999 opens the nearest end
while read -r date expected; do
  [ -n "$date" ] || continue
  start "$date" || continue
  caption=$(xdotool getwindowname "$win")
  [ "$caption" = "Ostaril de festivos en Colombia - $expected" ] || fail "$date: caption '$caption'"
  extra=$(other_windows)
  [ -z "$extra" ] || fail "$date: another window appeared: $extra"
  close_and_check_exit "$date"
done <<'DATES'
2000-02-29 Febrero de 2000
2004-02-29 Febrero de 2004
2024-02-29 Febrero de 2024
2400-02-29 Febrero de 2400
2100-02-28 Febrero de 2100
2100-03-01 Marzo de 2100
2023-02-28 Febrero de 2023
1900-12-31 Enero de 1901
1901-01-01 Enero de 1901
1901-12-31 Diciembre de 1901
1896-03-01 Enero de 1901
0001-01-01 Enero de 1901
1582-10-15 Enero de 1901
1969-12-31 Diciembre de 1969
1970-01-01 Enero de 1970
1985-12-31 Diciembre de 1985
1986-01-06 Enero de 1986
1999-12-31 Diciembre de 1999
2000-01-01 Enero de 2000
2011-07-04 Julio de 2011
2025-06-30 Junio de 2025
2026-07-13 Julio de 2026
2026-12-15 Diciembre de 2026
2027-07-12 Julio de 2027
2038-01-19 Enero de 2038
2038-07-05 Julio de 2038
2049-04-18 Abril de 2049
4200-04-13 Abril de 4200
5000-12-31 Diciembre de 5000
9998-12-31 Diciembre de 9998
9999-01-01 Enero de 9999
9999-11-30 Noviembre de 9999
9999-12-31 Diciembre de 9999
DATES

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
