#!/usr/bin/env bash
# The real program under valgrind memcheck in a real X server: start, a month step, the
# three-month view, the About box, close. Fails on any error that Qt's known reports do not cover.
# Usage: valgrind.sh PATH/TO/ostaril PATH/TO/suppressions
set -euo pipefail
program=$(realpath "$1")
suppressions=$(realpath "$2")

source "$(dirname "$(realpath "$0")")/x_session.sh"
run_in_x_session "$0" "$@"

log=$(mktemp)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -f "$log"' EXIT
start_window_manager || { echo "0 passed, 1 failed"; exit 1; }

valgrind --leak-check=full --errors-for-leak-kinds=definite --child-silent-after-fork=yes \
  --suppressions="$suppressions" --error-exitcode=42 --log-file="$log" "$program" &
pid=$!
failed() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }
win=$(timeout 120 xdotool search --sync --limit 1 --name '^Ostaril de festivos en Colombia - ' | head -1 || true)
[ -n "$win" ] || failed "no window after 120 s"
# Each key once its window is active, then what it changes, waited for up to 60 s (valgrind is slow).
caption() { xdotool getwindowname "$win" 2>/dev/null; }
height() { xwininfo -id "$win" 2>/dev/null | awk '/^  Height/{print $2}'; }
changed() { [ "$("$1")" != "$2" ]; }
key_then_change() {  # KEY WHAT
  local before
  before=$("$2")
  type_keys "$win" "$1" || failed "$1"
  wait_for 60 changed "$2" "$before" || failed "$1 changed no $2 from «$before» ($keys_typed)"
}
key_then_change alt+i caption   # a month forward
key_then_change alt+t height    # three months
key_then_change alt+a caption   # a year back
type_keys "$win" alt+c || failed "alt+c"
about=$(timeout 60 xdotool search --sync --onlyvisible --limit 1 --name '^Acerca de Ostaril$' | head -1 || true)
[ -n "$about" ] || failed "no About box 60 s after Alt+C ($keys_typed)"
type_keys "$about" Return || failed "Return"
about_gone() { ! xdotool search --onlyvisible --name '^Acerca de Ostaril$' >/dev/null 2>&1; }
wait_for 60 about_gone || failed "About box still shown 60 s after Return ($keys_typed)"
type_keys "$win" alt+F4 || failed "alt+F4"
rc=0
wait "$pid" || rc=$?
grep -E 'ERROR SUMMARY|definitely lost:|in use at exit|total heap usage' "$log" | sed 's/^==[0-9]*== *//'
if [ "$rc" -ne 0 ]; then
  cat "$log"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
