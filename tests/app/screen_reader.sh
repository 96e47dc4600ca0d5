#!/usr/bin/env bash
# The real program read by a real assistive-technology client: a session bus with the accessibility
# bus, Xvfb with a window manager, the program on a faked date; the keyboard moves into the main
# calendar and along it, and an AT-SPI client reads the focused cell's name after each key.
# Usage: screen_reader.sh PATH/TO/ostaril
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

source "$here/x_session.sh"
X_SESSION_WRAPPER="dbus-run-session --" run_in_x_session "$0" "$@"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=es_CO.UTF-8 LC_ALL=
trap end_programs EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
start_window_manager || { echo "0 passed, 1 failed"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_on_date 2026-12-15 "$program" && wait_until_active "$win" || { echo "0 passed, 1 failed"; exit 1; }

# Each key, then what the screen reader must read: it reads until it hears that or 30 s pass.
expect() {
  local want=$1 got
  shift
  keys_typed="no keys"
  [ $# -eq 0 ] || type_keys "$win" "$@" || failures=$((failures + 1))
  got=$(/usr/bin/python3 "$here/focused_cell.py" "$want" 30 2>&1) || true
  [ "$got" = "$want" ] && echo "ok: $want" || fail "read «$got», want «$want» ($keys_typed)"
}
# Tab past the buttons into the main calendar, which stands on today: one key at a time, each
# pressed once the screen reader hears what has the focus and waited for until the focus moves.
focus=$(/usr/bin/python3 "$here/focused_cell.py" --any "" 30) || fail "nothing has the focus at start"
for _ in $(seq 12); do
  /usr/bin/python3 "$here/focused_cell.py" "" 0 >/dev/null 2>&1 && break
  type_keys "$win" Tab || failures=$((failures + 1))
  focus=$(/usr/bin/python3 "$here/focused_cell.py" --any --not "$focus" "" 30) ||
    fail "Tab did not move the focus from $focus ($keys_typed)"
done
expect "martes 15 de diciembre de 2026; hoy"
expect "miércoles 16 de diciembre de 2026" Right
expect "martes 1 de diciembre de 2026" Up Up Left
expect "martes 8 de diciembre de 2026; festivo: Inmaculada Concepción" Down

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
