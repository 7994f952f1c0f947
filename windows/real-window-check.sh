#!/usr/bin/env bash
# The dialog of the Windows build in a real window: the program folder that
# windows/package.sh staged (the one the installer and the zip hold, run
# without the build's DLL folders) under Wine, with Qt's windows platform
# and its Vista style, on an X server of its own (Xvfb) with a window
# manager (openbox), driven by the keyboard alone (xdotool): a name typed,
# a second page, Save... with a path typed into Windows' own save dialog,
# the message confirmed, Close. The files it saved must be those that the
# Linux build's quorvel-cli writes for the same model: the header read back,
# with its stamp, and written again. Screenshots of each step are left in
# BUILD_DIR/real-window/.
#
#   windows/real-window-check.sh BUILD_DIR LINUX_QUORVEL_CLI
set -euo pipefail

build=$(cd "${1:?usage: windows/real-window-check.sh BUILD_DIR LINUX_QUORVEL_CLI}" && pwd)
linux_cli=$(realpath "${2:?usage: windows/real-window-check.sh BUILD_DIR LINUX_QUORVEL_CLI}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
program=$build/package/Quorvel-$version/quorvel.exe
[ -f "$program" ] || { echo "real-window-check: no $program; run windows/package.sh first" >&2; exit 1; }
shots=$build/real-window
rm -rf "$shots"
mkdir -p "$shots"

say() { echo "real-window-check: $*"; }
fail() { echo "real-window-check: FAIL: $*" >&2; exit 1; }

# A Wine prefix of its own: its desktop process must know the X server, and
# its user's settings are this check's alone. A fresh prefix lacks the fonts
# every Windows has: the dialog's Tahoma comes from Wine's own.
export WINEPREFIX=$build/wine-window WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server, on a display number it picks itself, and the window manager.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for() {  # wait_for WHAT SECONDS COMMAND...: until COMMAND succeeds
  local what=$1 tenths=$(($2 * 10)); shift 2
  until "$@" >/dev/null 2>&1; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || { import -window root "$shots/failed.png" 2>/dev/null || true; fail "$what"; }
    sleep 0.1
  done
}
wait_for "Xvfb did not start" 10 test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for "openbox did not start" 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

wineserver -k 2>/dev/null || true
wine cmd /c exit </dev/null >/dev/null 2>&1  # makes the prefix the first time
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp -n /usr/share/wine/fonts/tahoma*.ttf "$fonts/"
wine reg delete 'HKCU\Software\Calmora' /f >/dev/null 2>&1 || true

mkdir "$work/run" "$work/saved" "$work/linux"
(cd "$work/run" && exec wine "$program" </dev/null >"$work/quorvel.log" 2>&1) &
quorvel=$!

# The active window, and its title.
active() { xdotool getactivewindow 2>/dev/null; }
title_of() { xdotool getwindowname "$1" 2>/dev/null; }
shot() { import -window root "$shots/$1.png"; }

wait_for "the Quorvel window did not appear" 60 sh -c \
  'xdotool search --onlyvisible --name "^Quorvel\$" | grep -q .'
main=$(xdotool search --onlyvisible --name '^Quorvel$' | head -n 1)
xdotool windowactivate --sync "$main"
wait_for "the Quorvel window did not become active" 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $main ]"
shot 1-started

# The name, chosen by its mnemonic, typed over; then a second page, with
# which the window grows by the jump table's area.
height() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x//p'; }
one_page=$(height)
xdotool key --window "$main" alt+n
xdotool key --window "$main" ctrl+a
xdotool type --delay 50 --window "$main" QRVTEST
xdotool key --window "$main" alt+p Up
wait_for "the window did not grow for the second page" 10 sh -c "[ \"\$(xdotool getwindowgeometry $main | sed -n 's/.*Geometry: [0-9]*x//p')\" -gt $one_page ]"
shot 2-typed

# Save...: Windows' own save dialog comes up over the window. Under Wine it
# has no title and does not select the proposed name, so that typing would
# add to it: the field is emptied first, and the whole path typed.
xdotool key --window "$main" alt+s
wait_for "no save dialog appeared" 30 sh -c "a=\$(xdotool getactivewindow 2>/dev/null); [ -n \"\$a\" ] && [ \"\$a\" != $main ]"
save=$(active)
wait_for "the save dialog did not show" 10 sh -c "xwininfo -id $save | grep -q IsViewable"
shot 3-save-dialog
target=$(winepath -w "$work/saved/QRVTEST.asm" 2>/dev/null | tr -d '\r')
xdotool key --window "$save" End
for _ in $(seq 1 64); do xdotool key --window "$save" BackSpace; done
xdotool type --delay 20 --window "$save" "$target"
shot 4-path-typed
xdotool key --window "$save" Return

# The message that the files were written, over the main window.
wait_for "no message after the save" 30 sh -c \
  "a=\$(xdotool getactivewindow 2>/dev/null); [ -n \"\$a\" ] && [ \"\$a\" != $main ] && [ \"\$a\" != $save ]"
shot 5-saved-message
xdotool key --window "$(active)" Return
wait_for "the main window did not come back" 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $main ]"
shot 6-after-save
title=$(title_of "$main")
[ "$title" = "QRVTEST.asm - Quorvel" ] || fail "the title after the save is '$title'"

xdotool key --window "$main" alt+c
status=0
wait "$quorvel" || status=$?
[ "$status" -eq 0 ] || fail "quorvel.exe ended with status $status: $(cat "$work/quorvel.log")"

# The window menu's About entry, checked from inside the program by the test
# that CTest can only skip, as it needs real windows. (Wine leaves the menu
# of a window that a window manager frames to the manager, which shows its
# own on Alt+Space.)
qt_bin=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1/bin|p' "$build/CMakeCache.txt")
(cd "$work/run" && WINEPATH="Z:$(tr / '\\' <<<"$qt_bin")" WINEQT_QPA_PLATFORM=windows \
   WINEQT_FORCE_STDERR_LOGGING=1 wine "$build/tests/SystemMenuTest.exe" </dev/null >"$work/menu.log" 2>&1) ||
  fail "SystemMenuTest: $(cat "$work/menu.log")"
grep -q '^\[  PASSED  \] 1 test' "$work/menu.log" || fail "SystemMenuTest did not pass: $(cat "$work/menu.log")"

# "Close" stored the developer key, where the earlier Windows program did.
wine reg query 'HKCU\Software\Calmora\quorvel\Settings' /v LastDevKey 2>/dev/null | tr -d '\r' |
  grep -q 'LastDevKey    REG_SZ    0104' || fail "Close did not store LastDevKey in the registry"

# What was saved: the model typed, and the bytes the Linux build writes for it.
ls "$work/saved" >"$work/saved.list"
printf '%s\n' QRVTEST-JumpTable.inc QRVTEST-P01.asm QRVTEST.asm | cmp -s - "$work/saved.list" ||
  fail "the dialog saved $(tr '\n' ' ' <"$work/saved.list")"
"$linux_cli" --no-settings --from "$work/saved/QRVTEST.asm" --print summary | tr -d '\r' >"$work/summary"
grep -q '^Application:  QRVTEST\.$' "$work/summary" && grep -q '^Num Pages: 2$' "$work/summary" ||
  fail "the header saved is not the one typed: $(cat "$work/summary")"
(cd "$work/linux" && "$linux_cli" --no-settings --from "$work/saved/QRVTEST.asm" -o QRVTEST.asm)
for file in QRVTEST.asm QRVTEST-JumpTable.inc QRVTEST-P01.asm; do
  cmp "$work/saved/$file" "$work/linux/$file" || fail "$file differs from what the Linux build writes"
done
say "typed, saved through Windows' save dialog and closed; the files are the Linux build's (screenshots: $shots)"
