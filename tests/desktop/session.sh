#!/usr/bin/env bash
# Runs a desktop test in a private session: HOME, the XDG folders and the runtime folder in a
# temporary directory, an X server (for the notification daemon) and a private session bus, on
# which the calendar store and the notification daemon start as a desktop starts them.
# Usage: session.sh COMMAND ARGS...
set -euo pipefail
if [ -z "${OSTARIL_IN_SESSION:-}" ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/runtime"
  export OSTARIL_IN_SESSION=1 HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
         XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
         XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache"
  unset DBUS_SESSION_BUS_ADDRESS
  # The X server never resets: a client arriving as the last one leaves is not turned away.
  status=0
  xvfb-run -a -s "-screen 0 640x480x24 -noreset" dbus-run-session -- "$0" "$@" || status=$?
  exit "$status"
fi
exec "$@"
