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
win=$(timeout 120 xdotool search --sync --limit 1 --name '^Ostaril de festivos en Colombia - ' | head -1)
sleep 1
for key in alt+i alt+t alt+a alt+c; do
  xdotool windowactivate --sync "$win" key --clearmodifiers "$key"
  sleep 1
done
xdotool key --clearmodifiers Return
sleep 1
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
rc=0
wait "$pid" || rc=$?
grep -E 'ERROR SUMMARY|definitely lost:|in use at exit|total heap usage' "$log" | sed 's/^==[0-9]*== *//'
if [ "$rc" -ne 0 ]; then
  cat "$log"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
