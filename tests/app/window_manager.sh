#!/usr/bin/env bash
# The real program under a real window manager (Xvfb and openbox), driven by keys and read
# through X: outer places and sizes with the measured frame, which window is on top in either
# window style, the active window and the keyboard focus, and the text task bars show.
# Usage: window_manager.sh PATH/TO/ostaril [FOLDER_FOR_SCREENSHOTS]
set -euo pipefail
program=$(realpath "$1")
shots=${2:-}

source "$(dirname "$(realpath "$0")")/x_session.sh"
run_in_x_session "$0" "$@"

work=$(mktemp -d)
trap 'end_programs; rm -rf "$work"' EXIT
start_window_manager || { echo "0 passed, 1 failed"; exit 1; }

passed=0 failures=0
# reads_as WANT COMMAND...: whether the command prints WANT now; what it printed is in $last_read.
reads_as() {
  local want=$1
  shift
  last_read=$("$@" 2>/dev/null || true)
  [ "$last_read" = "$want" ]
}
# expect WHAT WANT COMMAND...: runs the command until it prints WANT, for at most 30 s, since the
# window manager and the program answer a key a moment later (later still in a sanitizer build).
expect() {
  local what=$1 want=$2
  shift 2
  if wait_for 30 reads_as "$want" "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what: got «$last_read», want «$want» (last: ${keys_typed:-no keys})"
    failures=$((failures + 1))
  fi
}

# 29 February 2024: a year step from it fails with the date error.
start_on_date 2024-02-29 "$program" || { echo "0 passed, 1 failed"; exit 1; }
main=$win

# A window's outer rectangle, frame included: "left top width height"; its frame: "l r t b".
frame_of() {
  local e
  framed() { e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null); case "$e" in *=*) return 0 ;; esac; return 1; }
  wait_for 30 framed "$1" || true
  echo "$e" | sed 's/.*= //; s/,//g'
}
outer_of() {
  local l r t b x y w h
  read -r l r t b < <(frame_of "$1")
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4}
                                   /^  Width/{print "w="$2} /^  Height/{print "h="$2}')"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
active() { printf '0x%x\n' "$(active_window)"; }
# keys_to WINDOW KEYS...: the keys, once the window is the active one, so that they land in it.
keys_to() { type_keys "$@" || failures=$((failures + 1)); }
# Whether a window of that name is shown, and waits until none is.
shown_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() { wait_for 30 bash -c "! xdotool search --onlyvisible --name '$1' >/dev/null 2>&1" || fail "$2 still shown"; }
above() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo above || echo normal; }
hex() { printf '0x%x\n' "$1"; }
# Whether window $2 stands above window $1 in the window manager's stacking order.
stacked_above() {
  local list
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local a b i=0 w
  for w in $list; do
    [ "$((w))" = "$(($1))" ] && a=$i
    [ "$((w))" = "$(($2))" ] && b=$i
    i=$((i + 1))
  done
  [ -n "${a:-}" ] && [ -n "${b:-}" ] && [ "$b" -gt "$a" ] && echo yes || echo no
}
# Whether a window's own picture is what the screen shows where it stands: nothing covers it.
shows_on_screen() {
  local x y w h
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4}
                                   /^  Width/{print "w="$2} /^  Height/{print "h="$2}')"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/screen.png"
  import -window "$1" "$work/window.png"
  [ "$(compare -metric AE "$work/screen.png" "$work/window.png" null: 2>&1 || true)" = 0 ] && echo yes || echo no
}
icon_name() { xprop -id "$main" _NET_WM_ICON_NAME | sed 's/.*= //'; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# How far the About box stands from centred over the main window, by both outer sizes: "0 0".
about_offset() {
  local mx my mw mh bx by bw bh
  read -r mx my mw mh < <(outer_of "$main")
  read -r bx by bw bh < <(outer_of "$1")
  echo "$((bx - ((mw - bw) / 2 + mx))) $((by - ((mh - bh) / 2 + my)))"
}
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }

wait_until_active "$main" || failures=$((failures + 1))

# Start-up: centred at the designed three-month size (430 × 445 plus the frame), then 122 pixels
# shorter with the bottom edge kept.
read -r l r t b < <(frame_of "$main")
width=$((430 + l + r)) height=$((445 + t + b))
left=$((1024 / 2 - width / 2)) top=$((768 / 2 - height / 2))
expect "outer place and size at start-up" "$left $((top + 122)) $width $((height - 122))" outer_of "$main"
expect "task bar text" '"Ostaril"' icon_name
expect "caption" "Ostaril de festivos en Colombia - Febrero de 2024" xdotool getwindowname "$main"

# The month title sits by the outer width from the first showing on: after a month forward and
# "&Hoy" back, every pixel of its row is where it was.
title_row() { import -window "$main" -crop 430x25+0+140 +repage "$work/$1.png"; }
title_painted() { title_row before && [ "$(convert "$work/before.png" -format %k info:)" -gt 2 ]; }
wait_for 30 title_painted || fail "no month title painted"
pixels_changed() { title_row after && compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true; }
keys_to "$main" alt+i
expect "a month forward" "Ostaril de festivos en Colombia - Marzo de 2024" xdotool getwindowname "$main"
keys_to "$main" alt+h
expect "today's month again" "Ostaril de festivos en Colombia - Febrero de 2024" xdotool getwindowname "$main"
expect "month title in the same place after a command" 0 pixels_changed

# The views from the keyboard: Tab to "&Tres meses" (past five buttons) and press it; the focus
# stays on the button that then stands in its place, "&Un solo mes", and a second press goes back.
keys_to "$main" Tab Tab Tab Tab Tab Tab space
expect "outer place and size, three months" "$left $top $width $height" outer_of "$main"
keys_to "$main" space
expect "outer place and size, back to one month by the same key" "$left $((top + 122)) $width $((height - 122))" outer_of "$main"

# The About box, centred over the window by both outer sizes, at its first and second showing.
about_check() {
  about=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^Acerca de Ostaril$' | head -1 || true)
  [ -n "$about" ] || { fail "About box not shown, $1"; return; }
  expect "About box centred over the window, $1" "0 0" about_offset "$about"
  expect "About box above the window, $1" yes stacked_above "$main" "$about"
  expect "About box seen, $1" yes shows_on_screen "$about"
  expect "About box active, $1" "$(hex "$about")" active
}
# hide_about: Return in the box hides it.
hide_about() {
  keys_to "$about" Return
  gone '^Acerca de Ostaril$' "About box after Return"
}
keys_to "$main" alt+c
about_check "first showing"
hide_about
keys_to "$main" alt+c
about_check "second showing"
hide_about

# Stay on top: the window stays active with its focused control, and a key reaches it. The focus
# is on "&Tres meses"; Tab moves it to "Siempre &visible".
keys_to "$main" Tab space
expect "above after Siempre visible" above above
expect "active after Siempre visible" "$(hex "$main")" active
keys_to "$main" space
expect "the focused button pressed again: normal" normal above
expect "active after Segundo plano" "$(hex "$main")" active
keys_to "$main" Return
expect "Return presses the focused button" above above

# Above other windows: the About box and the error box still come on top of the window.
keys_to "$main" alt+c
about_check "with the window above others"
shot stay-on-top-about
hide_about
error_check() {
  local box
  keys_to "$main" alt+s
  box=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^Ostaril$' | head -1 || true)
  [ -n "$box" ] || { fail "error box not shown, $1"; return; }
  expect "error box above the window, $1" yes stacked_above "$main" "$box"
  expect "error box seen, $1" yes shows_on_screen "$box"
  [ "$1" = "with the window above others" ] && shot stay-on-top-error
  keys_to "$box" Return
  gone '^Ostaril$' "error box after Return, $1"
  expect "the program goes on after the error box, $1" "$(hex "$main")" active
  keys_to "$main" alt+i
  expect "the program goes on after the error box, $1" "Ostaril de festivos en Colombia - Marzo de 2024" \
    xdotool getwindowname "$main"
  keys_to "$main" alt+h
  expect "back on today's month, $1" "Ostaril de festivos en Colombia - Febrero de 2024" \
    xdotool getwindowname "$main"
}
error_check "with the window above others"
wait_until_active "$main" || failures=$((failures + 1))
keys_to "$main" alt+p
expect "normal again" normal above
error_check "in the normal style"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
