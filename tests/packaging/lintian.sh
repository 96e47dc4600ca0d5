#!/usr/bin/env bash
# The Debian package as Debian's checker sees it: builds the .deb into a temporary folder and
# runs lintian on it; any error or warning fails. Usage: lintian.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
listing=$(dpkg-deb -c "$deb")
grep -q './usr/bin/festivos$' <<<"$listing" || { echo "FAIL: no festivos in the package"; exit 1; }
# Nothing installed names the build or source folder: no program looks for code there.
dpkg-deb -x "$deb" "$out/root"
source=$(realpath "$(dirname "$0")/../..")
if found=$(grep -rlF -e "$build" -e "$source" "$out/root"); then
  echo "FAIL: the installed files name the build or source folder:"; echo "$found"; exit 1
fi
status=0
lintian --fail-on error,warning --info "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$out/lintian.log" || true
echo "$((status == 0 ? 1 : 0)) passed, $((status == 0 ? 0 : 1)) failed"
exit "$status"
