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
# Each step waits for a state, never for a moment: every key goes to the
# window that has the keyboard focus once that is the window expected (of
# quorvel.exe, viewable, of its type and title), looked for again before
# each key, as Wine replaces some windows while it maps them. A failure
# leaves the screen (failed.png), the windows (windows.txt) and the
# program's output (quorvel.log) beside the screenshots, and shows the last
# two.
#
#   windows/real-window-check.sh BUILD_DIR LINUX_QUORVEL_CLI
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

build=$(cd "${1:?usage: windows/real-window-check.sh BUILD_DIR LINUX_QUORVEL_CLI}" && pwd)
linux_cli=$(realpath "${2:?usage: windows/real-window-check.sh BUILD_DIR LINUX_QUORVEL_CLI}")
version=$(build_version "$build")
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
wine_environment "$build/wine-window"
unset WINEPATH
work=$(mktemp -d)
pids=()
cleanup() {
  local status=$? pid
  [ "$status" -eq 0 ] || leave_evidence
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# window_is ID TYPE TITLE: ID is a viewable window of quorvel.exe of that
# type (NORMAL or DIALOG) whose whole title matches the extended regular
# expression TITLE. A window that went away is simply not it.
window_is() {
  local props
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  props=$(xprop -id "$1" WM_CLASS _NET_WM_WINDOW_TYPE 2>/dev/null) || return 1
  grep -q '^WM_CLASS(STRING) = "quorvel.exe"' <<<"$props" &&
    grep -q "_NET_WM_WINDOW_TYPE_$2\$" <<<"$props" &&
    xdotool getwindowname "$1" 2>/dev/null | grep -Eqx -- "$3"
}
# focused TYPE TITLE: the window with the keyboard focus is such a window.
focused() {
  local id
  id=$(xdotool getwindowfocus 2>/dev/null) && window_is "$id" "$@" && echo "$id"
}
# to WHAT TYPE TITLE COMMAND...: once the keyboard focus is on such a window
# (WHAT names it), xdotool's COMMAND (key or type), given no window, so that
# the keys go to that focus as a keyboard's do.
to() {
  wait_for "the keyboard focus did not come to $1" focused "$2" "$3"
  xdotool "${@:4}"
}
shot() { import -window root "$shots/$1.png"; }

# The windows there are: each of the Wine programs (the program's, Wine's
# desktop process's), with its state, type and title, and which has the focus.
list_windows() {
  local id
  echo "focus: $(xdotool getwindowfocus 2>/dev/null || echo none), active: $(xdotool getactivewindow 2>/dev/null || echo none)"
  for id in $(xdotool search --class '\.exe$' 2>/dev/null); do
    echo "$id $(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')" \
      "$(xprop -id "$id" WM_CLASS 2>/dev/null | sed 's/.*, "\(.*\)"$/\1/')" \
      "$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*_NET_WM_WINDOW_TYPE_//')" \
      "\"$(xdotool getwindowname "$id" 2>/dev/null)\""
  done
}
# What tells why the check failed, kept beside the screenshots.
leave_evidence() {
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$shots/failed.png" 2>/dev/null || true
    list_windows >"$shots/windows.txt" 2>&1 || true
  fi
  local log
  for log in quorvel.log menu.log openbox.log xvfb.log; do
    if [ -f "$work/$log" ]; then cp "$work/$log" "$shots/" || true; fi
  done
  if [ -f "$shots/windows.txt" ]; then
    echo "real-window-check: the windows then:" >&2
    cat "$shots/windows.txt" >&2
  fi
  if [ -f "$shots/quorvel.log" ]; then
    echo "real-window-check: quorvel.exe's output:" >&2
    cat "$shots/quorvel.log" >&2
  fi
  echo "real-window-check: the screen, the windows and the logs are in $shots" >&2
}

# The X server, on a display number it picks itself, and the window manager.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for "Xvfb did not start" test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
wait_for "openbox did not start" wm_running

wineserver -k 2>/dev/null || true
wine cmd /c exit </dev/null >/dev/null 2>&1  # makes the prefix the first time
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp -n /usr/share/wine/fonts/tahoma*.ttf "$fonts/"
wine reg delete 'HKCU\Software\Calmora' /f >/dev/null 2>&1 || true

# Qt's messages go to the program's output, not to the debugger channel.
mkdir "$work/run" "$work/saved" "$work/linux"
(cd "$work/run" && WINEQT_FORCE_STDERR_LOGGING=1 exec wine "$program" </dev/null >"$work/quorvel.log" 2>&1) &
quorvel=$!

# The main window, activated should it come without the focus.
main_has_focus() {
  focused NORMAL Quorvel && return 0
  local id
  for id in $(xdotool search --onlyvisible --class '^quorvel\.exe$' 2>/dev/null); do
    window_is "$id" NORMAL Quorvel && xdotool windowactivate "$id"
  done
  return 1
}
wait_for "the Quorvel window did not appear with the keyboard focus" main_has_focus
height() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x//p'; }
measure() { one_page=$(height "$(focused NORMAL Quorvel)") && [ -n "$one_page" ]; }
wait_for "the Quorvel window has no height" measure
shot 1-started

# The name, chosen by its mnemonic, typed over; then a second page, with
# which the window grows by the jump table's area. The title gains its mark
# of unsaved changes on the way.
to "the main window" NORMAL 'Quorvel\*?' key alt+n ctrl+a
to "the main window" NORMAL 'Quorvel\*?' type --delay 50 QRVTEST
to "the main window" NORMAL 'Quorvel\*' key alt+p Up
grown() {
  local id
  id=$(focused NORMAL 'Quorvel\*') && [ "$(height "$id")" -gt "$one_page" ]
}
wait_for "the window did not grow for the second page" grown
shot 2-typed

# Save...: Windows' own save dialog comes up over the window. Under Wine it
# has no title (on Windows "Save As") and does not select the proposed name,
# so that typing would add to it: the field is emptied first, and the whole
# path typed.
save_title='(Save As)?'
to "the main window" NORMAL 'Quorvel\*' key alt+s
wait_for "no save dialog came with the keyboard focus" focused DIALOG "$save_title"
shot 3-save-dialog
target=$(winepath -w "$work/saved/QRVTEST.asm" 2>/dev/null | tr -d '\r')
erase=(End)
for _ in $(seq 1 64); do erase+=(BackSpace); done
to "the save dialog" DIALOG "$save_title" key "${erase[@]}"
to "the save dialog" DIALOG "$save_title" type --delay 20 "$target"
shot 4-path-typed
to "the save dialog" DIALOG "$save_title" key Return

# The message that the files were written, over the main window, which then
# has the focus again, titled with the file's name.
wait_for "no message came with the keyboard focus after the save" focused DIALOG Quorvel
shot 5-saved-message
to "the message box" DIALOG Quorvel key Return
wait_for "the main window did not come back with the focus, titled QRVTEST.asm - Quorvel" \
  focused NORMAL 'QRVTEST\.asm - Quorvel'
shot 6-after-save

to "the main window" NORMAL 'QRVTEST\.asm - Quorvel' key alt+c
ended() { ! kill -0 "$quorvel" 2>/dev/null; }
wait_for "quorvel.exe did not end after Close" ended
status=0
wait "$quorvel" || status=$?
[ "$status" -eq 0 ] || fail "quorvel.exe ended with status $status"

# The window menu's About entry, checked from inside the program by the test
# that CTest can only skip, as it needs real windows. (Wine leaves the menu
# of a window that a window manager frames to the manager, which shows its
# own on Alt+Space.)
qt_bin=$(build_qt_bin "$build")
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
