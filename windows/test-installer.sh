#!/usr/bin/env bash
# Runs the Windows installer that windows/package.sh built under Wine, in a
# Wine prefix made afresh for it (BUILD_DIR/wine-installer), as on a
# computer that never had Quorvel, once per machine and once per user: a silent install,
# the installed programs run (quorvel-cli writes the header a Linux build
# writes), the Start menu entry and the "Open with" entries checked, a silent
# uninstall, and then nothing of it left: the files of drive C: and the
# registry (HKLM\Software, HKCU\Software) are as they were before. The
# user's settings stay, unless the uninstaller is told /RemoveSettings.
#
#   windows/test-installer.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: windows/test-installer.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
fixtures=$here/../tests/fixtures
version=$(build_version "$build")
setup=$build/package/quorvel-$version-setup.exe
[ -f "$setup" ] || { echo "test-installer.sh: no $setup; run windows/package.sh first" >&2; exit 1; }
stage=$build/package/Quorvel-$version

wine_environment "$build/wine-installer"
unset WINEPATH  # an installed program finds its DLLs beside itself
drive=$WINEPREFIX/drive_c
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
wine cmd /c exit </dev/null >/dev/null 2>&1  # makes the prefix

say() { echo "test-installer: $*"; }
fail() { echo "test-installer: FAIL: $*" >&2; exit 1; }

# run PROGRAM ARGUMENT...: a Windows program, its standard output without CRs.
run() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# The value of a registry entry (key, name), "" when absent or not set;
# (key, /ve) for the default one.
value() {
  local name=(/v "$2")
  [ "$2" = /ve ] && name=(/ve)
  { run reg query "$1" "${name[@]}" || true; } |
    sed -n 's/^    [^ ].*    REG_[A-Z_]*    \{0,1\}//p' | grep -vx '(value not set)' || true
}
present() { run reg query "$1" >/dev/null; }

# What must be as it was after an uninstall: the files of drive C: outside
# the temporary folders (where the uninstaller runs a copy of itself, which
# Windows removes later), and the registry's software keys but Wine's own
# (Software\Wine, where a fresh prefix notes its first window's settings).
snapshot() {  # snapshot NAME
  (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print |
     LC_ALL=C sort) >"$work/$1.files"
  local root
  for root in HKLM HKCU; do
    wine reg export "$root\\Software" "Z:$(tr / '\\' <<<"$work/$1.$root.reg")" /y >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$work/$1.$root.reg" | tr -d '\r' |
      awk '/^\[/ { wine = index($0, "\\Software\\Wine]") || index($0, "\\Software\\Wine\\") } !wine' \
      >"$work/$1.$root"
  done
}
same_as_before() {  # same_as_before WHAT
  snapshot after
  local part
  for part in files HKLM HKCU; do
    if ! cmp -s "$work/before.$part" "$work/after.$part"; then
      diff "$work/before.$part" "$work/after.$part" | head -n 40 >&2
      fail "$1 left $part behind"
    fi
  done
}

# The uninstaller runs a copy of itself and returns at once: wait for the
# copy to finish, that is, for the uninstall entry and the folder to go.
uninstalled() {  # uninstalled ROOT FOLDER
  ! present "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvel" && [ ! -e "$2" ]
}

check_installed() {  # check_installed MODE ROOT FOLDER START_MENU
  local mode=$1 root=$2 folder=$3 menu=$4
  local classes="$root\\Software\\Classes"
  local uninstall="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvel"
  local windows_folder
  windows_folder=$(wine winepath -w "$folder" 2>/dev/null | tr -d '\r')

  # The program folder holds what package.sh staged, the uninstaller, and
  # the note of the keys and folders the install made (made.ini).
  diff <(cd "$stage" && find . -type f | LC_ALL=C sort) \
       <(cd "$folder" && find . -type f ! -name uninstall.exe ! -name made.ini | LC_ALL=C sort) >&2 ||
    fail "$mode: $folder does not hold the program folder"
  [ -f "$folder/uninstall.exe" ] || fail "$mode: no uninstaller"
  [ -f "$menu/Quorvel.lnk" ] || fail "$mode: no Start menu entry $menu/Quorvel.lnk"

  [ "$(value "$uninstall" DisplayVersion)" = "$version" ] || fail "$mode: Apps lists no Quorvel $version"
  [ "$(value "$uninstall" InstallLocation)" = "$windows_folder" ] ||
    fail "$mode: InstallLocation is '$(value "$uninstall" InstallLocation)', not $windows_folder"
  [ "$(value "$uninstall" QuietUninstallString)" = "\"$windows_folder\\uninstall.exe\" /$mode /S" ] ||
    fail "$mode: QuietUninstallString is $(value "$uninstall" QuietUninstallString)"
  present "$classes\\.asm\\OpenWithProgids" && run reg query "$classes\\.asm\\OpenWithProgids" | grep -q Quorvel.asm ||
    fail "$mode: .asm files do not offer Quorvel under Open with"
  [ -z "$(value "$classes\\.asm" /ve)" ] || fail "$mode: the installer took over the default program of .asm files"
  [ "$(value "$classes\\Applications\\quorvel.exe\\shell\\open\\command" /ve)" = \
    "\"$windows_folder\\quorvel.exe\" \"%1\"" ] || fail "$mode: Applications\\quorvel.exe opens no file"
  [ "$(value "$classes\\Quorvel.asm\\shell\\open\\command" /ve)" = "\"$windows_folder\\quorvel.exe\" \"%1\"" ] ||
    fail "$mode: the file type Quorvel.asm opens no file"

  # The installed programs run, and quorvel-cli writes what the Linux build writes.
  [ "$(run "$folder/quorvel-cli.exe" --version)" = "quorvel-cli $version" ] || fail "$mode: quorvel-cli.exe --version"
  [ "$(run "$folder/quorvel.exe" --version)" = "quorvel $version" ] || fail "$mode: quorvel.exe --version"
  mkdir -p "$work/$mode" && rm -f "$work/$mode"/*
  (cd "$work/$mode" && wine "$folder/quorvel-cli.exe" --no-settings --created 2002-04-26 --pages 2 \
     --jump MainMenu:0 --jump DrawScreen:1 -o MYAPP.asm </dev/null >/dev/null 2>&1) ||
    fail "$mode: the installed quorvel-cli.exe did not save"
  cmp -s "$work/$mode/MYAPP.asm" "$fixtures/two-pages.asm" &&
    cmp -s "$work/$mode/MYAPP-JumpTable.inc" "$fixtures/two-pages-JumpTable.inc" &&
    cmp -s "$work/$mode/MYAPP-P01.asm" "$fixtures/two-pages-P01.asm" ||
    fail "$mode: the installed quorvel-cli.exe wrote other bytes than the Linux build"
}

snapshot before

say "per machine: silent install"
wine "$setup" /S /AllUsers </dev/null >/dev/null 2>&1 || fail "the per-machine install failed"
machine_folder="$drive/Program Files/Quorvel"
check_installed AllUsers HKLM "$machine_folder" "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
# Settings the user made: the uninstaller keeps them.
wine reg add 'HKCU\Software\Calmora\quorvel\Settings' /v LastDevKey /t REG_SZ /d 0102 /f >/dev/null 2>&1
say "per machine: silent uninstall"
wine "$machine_folder/uninstall.exe" /AllUsers /S </dev/null >/dev/null 2>&1 || fail "the per-machine uninstall failed"
wait_for "the per-machine uninstaller did not finish" uninstalled HKLM "$machine_folder"
[ "$(value 'HKCU\Software\Calmora\quorvel\Settings' LastDevKey)" = 0102 ] ||
  fail "the uninstaller removed the user's settings without being asked"
run reg delete 'HKCU\Software\Calmora' /f >/dev/null 2>&1
same_as_before "the per-machine uninstall"

say "per user: silent install"
wine "$setup" /S /CurrentUser </dev/null >/dev/null 2>&1 || fail "the per-user install failed"
user_folder=$(cd "$drive/users" && find . -maxdepth 5 -path '*/AppData/Local/Programs/Quorvel' | head -n 1)
[ -n "$user_folder" ] || fail "the per-user install is not under the user's AppData\\Local\\Programs"
user_folder=$drive/users/${user_folder#./}
user_home=${user_folder%/AppData/Local/Programs/Quorvel}
check_installed CurrentUser HKCU "$user_folder" "$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
wine reg add 'HKCU\Software\Calmora\quorvel\Settings' /v LastDevKey /t REG_SZ /d 0102 /f >/dev/null 2>&1
say "per user: silent uninstall with /RemoveSettings"
wine "$user_folder/uninstall.exe" /CurrentUser /S /RemoveSettings </dev/null >/dev/null 2>&1 ||
  fail "the per-user uninstall failed"
wait_for "the per-user uninstaller did not finish" uninstalled HKCU "$user_folder"
same_as_before "the per-user uninstall with /RemoveSettings"

say "both installs ran, and both uninstalls left nothing behind"
