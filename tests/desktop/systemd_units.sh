#!/usr/bin/env bash
# The daily job's units, installed into a temporary prefix: systemd-analyze verify accepts them,
# the service runs the installed festivos, and the timer is enabled for every user.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
units=$prefix/share/systemd/user
grep -qx "ExecStart=$prefix/bin/festivos avisar" "$units/ostaril-avisos.service"
[ "$(readlink "$units/timers.target.wants/ostaril-avisos.timer")" = ../ostaril-avisos.timer ]
cd "$units"
MANPATH=$prefix/share/man systemd-analyze verify ostaril-avisos.timer ostaril-avisos.service
echo "units verified"
