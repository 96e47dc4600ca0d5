#!/usr/bin/env bash
# The real program under valgrind memcheck in a real X server: start, a month step, the
# three-month view, the About box, close. Fails on any error that Qt's known reports do not cover.
# Usage: valgrind.sh PATH/TO/ostaril PATH/TO/suppressions
set -euo pipefail
program=$(realpath "$1")
suppressions=$(realpath "$2")

if [ -z "${OSTARIL_IN_XVFB:-}" ]; then
  export OSTARIL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
log=$(mktemp)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -f "$log"' EXIT
openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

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
