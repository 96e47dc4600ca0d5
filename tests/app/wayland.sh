#!/usr/bin/env bash
# The real program in Wayland sessions (weston, headless, on a private runtime folder), read by a
# screen reader's client over the accessibility bus and by screenshots of the compositor:
# - with XWayland and no platform chosen, it runs as an X11 client and "Siempre visible" works;
# - natively on Wayland (asked for, or no XWayland), "Siempre visible" is disabled and says why,
#   and the three-month view keeps the whole window on a screen just tall enough for it.
# Usage: wayland.sh PATH/TO/ostaril
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
if [ -z "${OSTARIL_IN_SESSION:-}" ]; then
  export OSTARIL_IN_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime LANG=es_CO.UTF-8 LC_ALL= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &

passed=0 failures=0
check() {  # WHAT WANT GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else echo "FAIL: $1: got «$3», want «$2»"; failures=$((failures + 1)); fi
}
pushed() { /usr/bin/python3 "$here/push_button.py" "$@" 2>/dev/null || true; }

# start_weston NAME [OPTIONS...]: a compositor of 800×520 pixels on socket NAME, with a plain
# background and no animations, ready when the socket is there (and with --xwayland, when it says
# which X display it serves: $x_display).
printf '[shell]\nbackground-color=0xff204060\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' >"$work/weston.ini"
start_weston() {
  local name=$1
  shift
  weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --debug --socket="$name" \
    --width=800 --height=520 --log="$work/$name.log" "$@" &
  weston_pid=$!
  x_display=
  for _ in $(seq 300); do  # up to 30 s
    if [ -S "$XDG_RUNTIME_DIR/$name" ]; then
      case " $* " in *" --xwayland "*) x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/$name.log");;
                     *) break;; esac
      [ -n "$x_display" ] && break
    fi
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/$name" ] || { echo "FAIL: weston did not start: $(tail -3 "$work/$name.log")"; exit 1; }
}
# Ends the program and the compositor, and the X server weston started for XWayland with it: one
# left behind would still hold its display for the next test's server.
stop() {
  local helpers
  helpers=$(pgrep -P "$weston_pid" || true)
  kill "$program_pid" "$weston_pid" $helpers 2>/dev/null || true
  wait "$program_pid" "$weston_pid" 2>/dev/null || true
  for pid in $helpers; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
}

# The compositor's screen, below its panel, as a PNG file.
screenshot() {
  (cd "$work" && rm -f wayland-screenshot-*.png && WAYLAND_DISPLAY=$1 weston-screenshooter >/dev/null 2>&1)
  convert "$work"/wayland-screenshot-*.png -crop 800x480+0+40 +repage "$work/$2.png"
}
# Where a screenshot shows anything but the background: "WIDTHxHEIGHT+X+Y" (below the panel), or
# nothing while the shell has not painted its background yet (its far corner not the colour).
window_area() {
  [ "$(convert "$work/$1.png" -format '%[hex:p{799,479}]' info: | cut -c1-6)" = 204060 ] || return 0
  convert "$work/$1.png" -fill black -opaque '#204060' -fill white +opaque black -format '%@' info:
}

# 1. A session with XWayland, no platform chosen: an X11 client, whose button works.
start_weston ostaril-x --xwayland
WAYLAND_DISPLAY=ostaril-x DISPLAY=$x_display "$program" >"$work/x.txt" 2>&1 &
program_pid=$!
check "XWayland: stay-on-top button" "enabled" "$(pushed read 'Siempre visible')"
win=$(DISPLAY=$x_display timeout 20 xdotool search --sync --limit 1 --name '^Ostaril de festivos en Colombia - ' | head -1 || true)
check "XWayland: an X11 window" "yes" "$([ -n "$win" ] && echo yes || echo no)"
stop

# 2. Natively on Wayland, as asked for, and with no XWayland in the session.
for how in asked no-xwayland; do
  start_weston "ostaril-$how"
  if [ "$how" = asked ]; then
    env WAYLAND_DISPLAY="ostaril-$how" DISPLAY=:99 QT_QPA_PLATFORM=wayland "$program" >"$work/$how.txt" 2>&1 &
  else
    env WAYLAND_DISPLAY="ostaril-$how" XDG_SESSION_TYPE=wayland "$program" >"$work/$how.txt" 2>&1 &
  fi
  program_pid=$!
  check "$how: stay-on-top button" \
    "disabled: Esta sesión no deja que una ventana se mantenga encima de las demás" "$(pushed read 'Siempre visible')"
  stop
done

# 3. Natively on a screen just tall enough for the three-month window: the whole window shows.
start_weston ostaril-tall
WAYLAND_DISPLAY=ostaril-tall QT_QPA_PLATFORM=wayland "$program" >"$work/tall.txt" 2>&1 &
program_pid=$!
pushed press 'Tres meses' >/dev/null
check "three months: its button" "enabled" "$(pushed read 'Un solo mes')"
area=
for _ in $(seq 120); do  # the window redrawn at its new size, and placed: up to 30 s
  screenshot ostaril-tall three
  area=$(window_area three)
  height=$(echo "$area" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/')
  [ "${height:-0}" -ge 445 ] && break
  sleep 0.25
done
read -r h y < <(echo "$area" | sed 's/^[0-9]*x\([0-9]*\)+[0-9]*+\([0-9]*\)$/\1 \2/')
check "three months: the window's lower edge on the screen (area $area of 800x480)" "yes" \
  "$([ "${h:-0}" -ge 445 ] && [ $((y + h)) -lt 480 ] && echo yes || echo no)"
stop

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
