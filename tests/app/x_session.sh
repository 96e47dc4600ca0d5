# Sourced by the real-program tests: a real X server with a window manager, and the program on a
# faked date. The sourcing script is run again under Xvfb (and whatever wraps it) the first time.
# Tests that start a display server take turns (a CTest resource lock), so two "xvfb-run -a" never
# pick the same display number at once. The server never resets: by default an X server resets
# when its last client leaves, and a client that connects meanwhile (a window manager starting
# just as a first xprop ends) is turned away.

# run_in_x_session SCRIPT ARGS...: re-runs the script under xvfb-run, once.
run_in_x_session() {
  [ -n "${OSTARIL_IN_XVFB:-}" ] && return 0
  export OSTARIL_IN_XVFB=1
  exec ${X_SESSION_WRAPPER:-} xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"
}

# wait_for SECONDS COMMAND...: runs the command until it succeeds, for at most SECONDS; fails
# when time is up. What a test waits for is a condition it can read, never a length of time.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# find_window SECONDS PID PATTERN: the first visible window of the process whose name matches,
# printed once there is one, for at most SECONDS. Each look is a search of its own: one search
# waiting with --sync was seen to end at once with nothing, the dialog already on screen, on a
# loaded machine (xdotool ends at an X error, as when a window it looks at goes away: the menu
# closing as the dialog opens).
find_window() {
  local seconds=$1 pid=$2 pattern=$3 found=
  window_found() {
    found=$(xdotool search --onlyvisible --all --limit 1 --pid "$pid" --name "$pattern" 2>/dev/null | head -1 || true)
    [ -n "$found" ]
  }
  wait_for "$seconds" window_found || return 0
  echo "$found"
}

# openbox, ready once it says it can activate windows. On a loaded machine that can take more
# than ten seconds; it is waited for up to a minute, and a window manager that does not come
# fails the test with what it said, since every key after it would go nowhere.
start_window_manager() {
  local log=${TMPDIR:-/tmp}/openbox-$$.log
  openbox --sm-disable >"$log" 2>&1 &
  if wait_for 60 window_manager_ready; then rm -f "$log"; return 0; fi
  echo "FAIL: no window manager: $(cat "$log")"
  rm -f "$log"
  return 1
}
window_manager_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }

# wait_until_active WINDOW: until the window manager has made the window the active one, for at
# most 30 s; the activation is asked for, as a user's click would, and asked for again every few
# seconds while it has not come (a request can be lost while the window manager is busy).
wait_until_active() {
  local deadline=$((SECONDS + 30))
  until is_active "$1"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL: window $(printf '0x%x' "$1") never became active (active: $(active_window) «$(xdotool getwindowname "$(active_window)" 2>/dev/null || true)»)"
      return 1
    fi
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_for 3 is_active "$1" || true
  done
}
# type_keys WINDOW KEYS...: types the keys once the window is the active one, so that they land in
# it. The activation is retried, never the keys: they are typed at most once, since a key that
# toggles a view must never come twice. Fails saying what it saw; afterwards $keys_typed says
# whether the keys were typed, for the failure message of a test that waits for their effect.
type_keys() {
  local target=$1
  shift
  keys_typed="keys $* not typed"
  wait_until_active "$target" || { echo "FAIL: keys $* not typed"; return 1; }
  if ! xdotool key --clearmodifiers "$@"; then
    echo "FAIL: keys $* not typed: xdotool failed with window $(printf '0x%x' "$target") active"
    return 1
  fi
  keys_typed="keys $* typed"
}
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
is_active() { local active; active=$(active_window); [ -n "$active" ] && [ "$((active))" = "$(($1))" ]; }

# faked_clock DATE: sets "${faked_clock[@]}", which runs a command from 10:00 of DATE on, its clock
# running. libfaketime is preloaded straight away, not through the faketime wrapper: the wrapper
# keeps a semaphore named by its process number that outlives it when a test ends it, and a later
# wrapper with the same number then fails to start. Only the wall clock, where the program reads
# the date, is faked: the monotonic clock, which the toolkit's timers go by, stays the real one.
faked_clock() {
  local offset=$(($(date -d "$1 10:00:00" +%s) - $(date +%s)))
  faked_clock=(env 'LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1' "FAKETIME=$(printf '%+d' "$offset")"
               FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_DISABLE_SHM=1
               "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")  # the library before a sanitizer's runtime
}

# end_program PID: ends a program the test started, and removes what libfaketime keeps for it in
# /dev/shm (Debian 12's keeps a semaphore and shared memory named by the process number, which
# outlive a process that is killed; a later process with the same number then fails to start).
end_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  rm -f "/dev/shm/faketime_shm_$1" "/dev/shm/sem.faketime_sem_$1"
}

# end_programs: every program the test started in the background, for its EXIT trap.
end_programs() {
  local job
  for job in $(jobs -p); do end_program "$job"; done
}

# start_on_date DATE PROGRAM: starts the program on a faked date and sets $win to its main window,
# waited for up to two minutes (a sanitizer build on a loaded machine is slow to start).
start_on_date() {
  faked_clock "$1"
  "${faked_clock[@]}" "$2" >/dev/null 2>&1 &
  win=$(timeout 120 xdotool search --sync --limit 1 --name '^Ostaril de festivos en Colombia - ' 2>/dev/null | head -1 || true)
  [ -n "$win" ] || { echo "FAIL: no window of $2 on $1 after 120 s"; return 1; }
}

export QT_QPA_PLATFORM=xcb
