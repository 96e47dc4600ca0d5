#!/usr/bin/env bash
# The installed program as a desktop sees it: installs into a temporary prefix, validates the
# menu entry and the AppStream metadata, checks the icon theme, festivos with its manual pages and
# completion, and opens the installed program.
# Usage: desktop_files.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/ostaril.desktop" || fail "desktop file"
# The project has no public home page: AppStream 1.0 warns of a missing one, and lets a component
# that has none say so (the tag it overrides is unknown to AppStream 0.16, which does not warn).
overrides=()
appstreamcli --version | grep -q 'version: 0\.' || overrides=(--override=url-homepage-missing=info)
appstreamcli validate --no-net "${overrides[@]}" "$prefix"/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/ostaril.png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $size"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/ostaril.svg" ] || fail "scalable icon"
grep -q '^Icon=ostaril$' "$prefix/share/applications/ostaril.desktop" || fail "icon name"
grep -q '^StartupWMClass=ostaril$' "$prefix/share/applications/ostaril.desktop" || fail "window class"

# festivos, its manual pages and its completion.
"$prefix/bin/festivos" es 2026-07-13 | grep -qx 'Virgen de Chiquinquirá' || fail "installed festivos"
"$prefix/bin/festivos" calendario 2027 -o "$prefix/calendario.pdf" && head -c5 "$prefix/calendario.pdf" | grep -qx '%PDF-' ||
  fail "installed festivos: no year sheet (its drawing module not found where it is installed)"
for page in ostaril festivos; do
  warnings=$(MANROFFSEQ='' LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
completion=$(bash -c "source '$prefix/share/bash-completion/completions/festivos'
  COMP_WORDS=(festivos ha); COMP_CWORD=1; _festivos; echo \"\${COMPREPLY[*]}\"
  COMP_WORDS=(festivos --formato i); COMP_CWORD=2; _festivos; echo \"\${COMPREPLY[*]}\"")
[ "$completion" = $'habiles\nics' ] || fail "completion: $completion"
completion=$(bash -c "source '$prefix/share/bash-completion/completions/festivos'
  COMP_WORDS=(festivos cal); COMP_CWORD=1; _festivos; echo \"\${COMPREPLY[*]}\"
  COMP_WORDS=(festivos calendario --papel ''); COMP_CWORD=3; _festivos; echo \"\${COMPREPLY[*]}\"")
[ "$completion" = $'calendario\ncarta a4' ] || fail "completion of calendario: $completion"

# The installed program opens, and its window's class names the menu entry.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/ostaril.desktop")
xvfb-run -a -s "-noreset" env QT_QPA_PLATFORM=xcb PATH="$prefix/bin:$PATH" bash -c "
  $exec_line & pid=\$!
  win=\$(timeout 30 xdotool search --sync --limit 1 --pid \$pid --name '^Ostaril de festivos' | head -1)
  xprop -id \$win WM_CLASS
  kill \$pid" >"$prefix/wmclass.txt" 2>/dev/null || true
grep -q '"ostaril", "ostaril"' "$prefix/wmclass.txt" || fail "installed program: $(cat "$prefix/wmclass.txt")"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
