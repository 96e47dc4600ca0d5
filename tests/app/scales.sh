#!/usr/bin/env bash
# The real program at the fractional screen scales of laptops (Xvfb and openbox): in both views
# the window gets the size it asks the window manager for.
# Usage: scales.sh PATH/TO/ostaril
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/x_session.sh"
run_in_x_session "$0" "$@"

trap end_programs EXIT
start_window_manager || { echo "0 passed, 1 failed"; exit 1; }

passed=0 failures=0
# The size the window asks for (its fixed minimum) and the size it has: "WxH WxH".
asked_and_given() {
  local asked given
  asked=$(xprop -id "$win" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
  given=$(xwininfo -id "$win" | awk '/^  Width/{w=$2} /^  Height/{h=$2} END{print w "x" h}')
  echo "$asked $given"
}
# Whether the window has the size it asks for, and that size is not the one before ($1).
has_asked_size() {
  read -r asked given <<<"$(asked_and_given 2>/dev/null || true)"
  [ -n "${asked:-}" ] && [ "$asked" = "$given" ] && [ "$asked" != "$1" ]
}
# Reads until the window has the size it asks for, for at most 30 s.
expect_asked_size() {
  if wait_for 30 has_asked_size "$1"; then
    passed=$((passed + 1))
  else
    echo "FAIL: scale $scale, $2: asked ${asked:-nothing}, given ${given:-nothing} (${keys_typed:-no keys yet})"
    failures=$((failures + 1))
  fi
  size=${asked:-}
}

for scale in 1.25 1.5 1.75; do
  export QT_SCALE_FACTOR=$scale
  start_on_date 2026-12-15 "$program" || { failures=$((failures + 1)); continue; }
  keys_typed=
  expect_asked_size none "one month"
  type_keys "$win" alt+t || failures=$((failures + 1))
  expect_asked_size "$size" "three months"
  type_keys "$win" alt+u || failures=$((failures + 1))
  expect_asked_size "$size" "one month again"
  type_keys "$win" alt+F4 || failures=$((failures + 1))
  wait_for 30 bash -c "! xdotool search --name '^Ostaril de festivos' >/dev/null 2>&1" ||
    { echo "FAIL: scale $scale: the window still open 30 s after Alt+F4 ($keys_typed)"; failures=$((failures + 1)); }
done

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
