#!/usr/bin/env bash
# The daily job's and the shared register's sync's units, installed into a temporary prefix: systemd-analyze verify accepts them,
# the service runs the installed festivos, and the timer is enabled for every user.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
units=$prefix/share/systemd/user
grep -qx "ExecStart=$prefix/bin/festivos avisar" "$units/ostaril-avisos.service"
grep -qx "ExecStart=$prefix/bin/festivos vencimientos sincronizar" "$units/ostaril-sincronizar.service"
for job in avisos sincronizar; do
  [ "$(readlink "$units/timers.target.wants/ostaril-$job.timer")" = ../ostaril-$job.timer ]
done
cd "$units"
MANPATH=$prefix/share/man systemd-analyze verify ostaril-avisos.timer ostaril-avisos.service \
  ostaril-sincronizar.timer ostaril-sincronizar.service
echo "units verified"
