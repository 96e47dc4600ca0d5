#!/usr/bin/env bash
# The real program read by a real assistive-technology client: a session bus with the accessibility
# bus, Xvfb with a window manager, the program on a faked date; the keyboard moves into the main
# calendar and along it, and an AT-SPI client reads the focused cell's name after each key.
# Usage: screen_reader.sh PATH/TO/ostaril
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

if [ -z "${OSTARIL_IN_SESSION:-}" ]; then
  export OSTARIL_IN_SESSION=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=es_CO.UTF-8 LC_ALL=
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The faked clock can stall a start of the program: one more try then.
for attempt in 1 2; do
  faketime "2026-12-15 10:00:00" "$program" >/dev/null 2>&1 &
  win=$(timeout 20 xdotool search --sync --limit 1 --name '^Ostaril de festivos en Colombia - ' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  echo "note: no window after 20 s on try $attempt"
  kill -9 $(jobs -p) 2>/dev/null || true
done
[ -n "$win" ] || { echo "0 passed, 1 failed"; exit 1; }
sleep 0.5

# The keys, and what the screen reader must read after each.
read_after() {
  xdotool windowactivate --sync "$win" key --clearmodifiers "$@"
  sleep 0.3
  /usr/bin/python3 "$here/focused_cell.py" 2>&1 || true
}
# Tab past the eight visible buttons into the main calendar, on today.
expect() { local got=$1 want=$2; [ "$got" = "$want" ] && echo "ok: $want" || fail "read «$got», want «$want»"; }
expect "$(read_after Tab Tab Tab Tab Tab Tab Tab Tab)" "martes 15 de diciembre de 2026; hoy"
expect "$(read_after Right)" "miércoles 16 de diciembre de 2026"
expect "$(read_after Up Up Left)" "martes 1 de diciembre de 2026"
expect "$(read_after Down)" "martes 8 de diciembre de 2026; festivo: Inmaculada Concepción"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
