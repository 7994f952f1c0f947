#!/usr/bin/env bash
# Installs a Windows build into a temporary folder and checks the installed
# tree: the programs in bin, every DLL they load beside them and no other,
# the Qt plugins the dialog needs and Qt's translations, the licences; then runs the installed
# programs under Wine without the build's DLL folders, as they run on a
# user's system. QUORVEL_TEST_RUNNER is the build's wine-run; QT_BIN is the
# folder of Qt's DLLs, and of the C++ runtime's, that the build used.
#   WindowsInstallTest.sh BUILD_DIR QT_BIN VERSION PROGRAM...
set -uo pipefail

build=$1 qt_bin=$2 version=$3
shift 3
programs=("$@")
runner=${QUORVEL_TEST_RUNNER:?set to the wine-run of the build}
objdump=x86_64-w64-mingw32-objdump

prefix=$(mktemp -d)
errors=$(mktemp)
# Running a Windows program that reads the settings creates their key (as the
# system's own functions do); the Wine prefix's user had none before.
trap '"$runner" reg delete "HKCU\\Software\\Calmora" /f >/dev/null 2>&1; rm -rf "$prefix" "$errors"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "FAIL: cmake --install into $prefix" >&2
  exit 1
fi
rm -f "$prefix.log"

# The DLLs a program or DLL imports that are not the system's: those of
# Qt's bin/, where the build found them.
imports() { "$objdump" -p "$1" | sed -n 's/^\tDLL Name: //p'; }
needed=()
queue=()
for p in "${programs[@]}"; do queue+=("$prefix/bin/$p.exe"); done
plugins=()
translations=()
if [[ " ${programs[*]} " == *" quorvel "* ]]; then
  plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
  for plugin in "${plugins[@]}"; do queue+=("$prefix/bin/$plugin"); done
  # Qt's own texts in each language that Quorvel has.
  for ts in "$(dirname "$0")"/../res/translations/quorvel_*.ts; do
    language=${ts##*/quorvel_}
    translations+=("translations/qtbase_${language%.ts}.qm")
  done
fi
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  [ -f "$file" ] || continue  # reported as missing below
  while IFS= read -r dll; do
    [ -f "$qt_bin/$dll" ] || continue  # a DLL of Windows itself
    [[ " ${needed[*]} " == *" $dll "* ]] && continue
    needed+=("$dll")
    queue+=("$prefix/bin/$dll")
  done < <(imports "$file")
done

# Exactly the expected files, so that nothing stray (a test, a library, a
# Linux file) ends up in the installer.
want=$( {
  printf 'bin/%s.exe\n' "${programs[@]}"
  printf 'bin/%s\n' "${needed[@]}" "${plugins[@]}" "${translations[@]}"
  printf '%s\n' LICENSE.txt licenses/README.txt licenses/Qt.txt licenses/GCC-runtime.txt \
    licenses/MinGW-w64.txt licenses/LGPL-3.txt licenses/GPL-3.txt
} | sort)
have=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$want" != "$have" ]; then
  fail "installed files differ from the expected list:"
  diff <(echo "$want") <(echo "$have") >&2
fi

for text in LICENSE.txt licenses/*.txt; do
  [ -f "$prefix/$text" ] || continue
  grep -q $'[^\r]$' "$prefix/$text" && fail "$text has lines without Windows line ends"
done
grep -qF "qt6-base $(dpkg-query -W -f='${source:Version}' qt6-base-dev)" "$prefix/licenses/README.txt" ||
  fail "licenses/README.txt does not name the Qt source the DLLs were built from"

# The installed programs run from the folder alone. (Under Wine Qt warns on
# standard error that the system lacks a way to follow each screen's scale.)
for p in "${programs[@]}"; do
  out=$(cd "$prefix" && "$runner" --installed "$prefix/bin/$p.exe" --version 2>"$errors" |
        tr -d '\r')
  [ "$out" = "$p $version" ] || fail "installed $p.exe --version says '$out': $(cat "$errors")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures installation check(s) failed" >&2
  exit 1
fi
echo "installed tree in a temporary folder checked: ${programs[*]} run from it alone"
