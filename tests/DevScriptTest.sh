#!/usr/bin/env bash
# dev.sh as a newcomer meets it: "run" where no window can be shown stops at
# once, says why and how to get a display, and installs and builds nothing.
# Usage: DevScriptTest.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-dev-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The script alone in a folder of its own, and in front of the real tools ones
# that only note that they were called: whatever it would install or build
# shows in the log, and nothing is installed or built.
cp "$source_dir/dev.sh" "$work/"
mkdir "$work/bin"
for tool in apt-get sudo dpkg-query cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

for display in "" ":987654"; do
  status=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" PATH="$work/bin:$PATH" \
    bash "$work/dev.sh" run >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': status $status, expected 1"
  [ ! -e "$work/called" ] || fail "DISPLAY='$display': it went on: $(cat "$work/called")"
  grep -q "needs a display" "$work/err" || fail "DISPLAY='$display': no reason given: $(cat "$work/err")"
  grep -q "DISPLAY=:1 ./dev.sh run" "$work/err" || fail "DISPLAY='$display': no way to a display: $(cat "$work/err")"
done
echo "passed"
