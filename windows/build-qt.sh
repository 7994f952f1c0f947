#!/usr/bin/env bash
# Cross-builds Qt 6 for 64-bit Windows with MinGW-w64 from Debian's own
# qt6-base source package, the version of the installed qt6-base-dev (whose
# moc, rcc and uic the build runs on the host), and keeps it in the user's
# cache folder. The last line on standard output is Qt's prefix:
#
#   prefix=$(windows/build-qt.sh | tail -1)
#   "$prefix/bin/qt-cmake" -S . -B build-windows
#
# The prefix is ${XDG_CACHE_HOME:-~/.cache}/quorvel/qt-windows-KEY, where KEY
# is a hash of the source's version, the compiler's, CMake's and Ninja's, and
# of this script and its toolchain file. When it is there and complete, the
# script uses it and does nothing else. Otherwise it builds Qt in a temporary
# folder and moves the result into place only when it is complete, so a build
# that is stopped leaves no cache that looks finished. The build's output goes
# to a log file beside the prefix; its end is shown when the build fails.
#
# Qt is built shared, not static. Qt is under the LGPL, which lets every user
# replace the Qt a program runs on with one of their own: with Qt's DLLs next
# to quorvel.exe that means replacing the DLLs, whereas a static link would
# oblige us to hand out Quorvel's object files so that users can relink it.
# The installer ships the DLLs. A shared Qt also keeps each test program small
# and quick to link.
#
# Only what Quorvel needs is built: QtCore, QtGui, QtWidgets and QtTest, the
# windows, offscreen and minimal platform plugins and the windowsvista style.
# The prefix's bin/ also has the MinGW-w64 C++ runtime DLLs that Qt's DLLs and
# the programs need, so that bin/ is all a program needs on its PATH.
#
# Environment: QUORVEL_JOBS sets the parallel jobs (default: all processors).
set -euo pipefail

# Progress and the tools' messages go to standard error; standard output
# carries the prefix alone.
exec 3>&1 1>&2

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw-w64-qt.cmake
jobs=${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}

say() { echo "build-qt: $*"; }
die() { say "$*"; exit 1; }

[[ $jobs =~ ^[1-9][0-9]*$ ]] || die "QUORVEL_JOBS is '$jobs'; it must be a number of parallel jobs, such as 4"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

apt_updated=""
apt_update() {
  [ -n "$apt_updated" ] && return
  say "updating the package lists"
  $sudo apt-get update -q
  apt_updated=yes
}

packages=(dpkg-dev g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# The source must be the host Qt's version: the build runs the host's tools
# and checks that they are of its own version.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

versions="qt6-base $qt_version
$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
$(x86_64-w64-mingw32-g++-posix --version | head -1)
$(cmake --version | head -1)
ninja $(ninja --version)
build-qt.sh $(sha256sum <"$here/build-qt.sh" | cut -d' ' -f1)
mingw-w64-qt.cmake $(sha256sum <"$toolchain" | cut -d' ' -f1)"
key=$(printf '%s\n' "$versions" | sha256sum | cut -c1-12)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvel
prefix=$cache/qt-windows-$key
stamp=$prefix/build-qt.stamp
log=$cache/qt-windows-$key.log

if [ -f "$stamp" ]; then
  echo "$prefix" >&3
  exit 0
fi

# One build per key at a time; a second caller waits for the first and then
# uses its result.
mkdir -p "$cache"
exec 9>"$cache/qt-windows-$key.lock"
if ! flock -n 9; then
  say "waiting for another build of the same Qt to finish"
  flock 9
fi
if [ -f "$stamp" ]; then
  echo "$prefix" >&3
  exit 0
fi
# What a stopped build left behind.
rm -rf "$prefix" "$cache/.qt-windows-$key."*

# Debian's source archive, for bookworm main, written like the entry for the
# binary packages that the machine already has.
sources_configured() {
  apt-get indextargets --no-release-info 'Created-By: Sources' 'Release: bookworm' 'Component: main' |
    grep -q '^URI:'
}
if ! sources_configured; then
  list=/etc/apt/sources.list.d/quorvel-src.sources
  entry=$(awk -v RS= '
    /(^|\n)Types:[^\n]*[ \t]deb([ \t]|\n|$)/ && /(^|\n)Suites:[^\n]*[ \t]bookworm([ \t]|\n|$)/ &&
    /(^|\n)Components:[^\n]*[ \t]main([ \t]|\n|$)/ {
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++)
        if (lines[i] ~ /^(URIs|Suites|Signed-By):/) print lines[i]
      exit
    }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$entry" ] ||
    die "no apt entry for Debian bookworm main in /etc/apt/sources.list.d/*.sources to model a deb-src entry on;" \
        "add a deb-src entry for bookworm main and run this again"
  say "adding Debian's source packages to apt: $list"
  {
    echo "# Debian's source packages, for Quorvel's windows/build-qt.sh (apt-get source qt6-base)."
    echo "Types: deb-src"
    grep '^URIs:' <<<"$entry"
    grep '^Suites:' <<<"$entry"
    echo "Components: main"
    grep '^Signed-By:' <<<"$entry" || true
  } | $sudo tee "$list" >/dev/null
  apt_update
fi
if ! apt-cache showsrc --only-source qt6-base 2>/dev/null | grep -qx "Version: $qt_version"; then
  apt_update
  apt-cache showsrc --only-source qt6-base 2>/dev/null | grep -qx "Version: $qt_version" ||
    die "Debian's archive has no source of qt6-base $qt_version, the version of the installed" \
        "qt6-base-dev; upgrade qt6-base-dev (apt-get install qt6-base-dev) and run this again"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-qt.XXXXXX")
stage=$(mktemp -d "$cache/.qt-windows-$key.XXXXXX")
trap 'rm -rf "$work" "$stage"' EXIT
trap 'exit 130' INT TERM HUP

: >"$log"
run() {  # run WHAT COMMAND...: the command's output goes to the log
  say "$1"; shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log"
    die "failed; the whole log is $log"
  fi
}

fetch_source() (
  cd "$work/src" && apt-get source -q "qt6-base=$qt_version"
)
mkdir "$work/src"
run "fetching the source of qt6-base $qt_version" fetch_source
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d)

# The bundled zlib, PCRE2, libpng, FreeType, HarfBuzz and double-conversion,
# and none of the modules, image formats and features Quorvel does not use.
# Tablet events are off because Debian's source has no wintab header, which
# they need. Direct2D is off because Quorvel draws with the raster engine; the
# windows plugin's DirectWrite 3 font database, which QtGui compiles only
# together with Direct2D, must go with it, or the plugin fails to link.
run "configuring Qt (log: $log)" \
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF

run "building Qt with $jobs jobs (about 7 minutes with 8, 20 on 2 cores)" \
  cmake --build "$work/build" --parallel "$jobs"
run "installing, stripped" env DESTDIR="$stage" cmake --install "$work/build" --strip

# The C++ runtime Qt's DLLs and the programs need, stripped, beside Qt's
# DLLs: one folder has every DLL a program needs.
staged=$stage$prefix
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  path=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
  [ -f "$path" ] || die "the compiler has no $dll"
  x86_64-w64-mingw32-strip -o "$staged/bin/$dll" "$path"
done

# qt-cmake loads the toolchain Qt was configured with: the copy in the prefix,
# found relative to Qt's own toolchain file, so that the cache does not depend
# on where this script was.
cp "$toolchain" "$staged/mingw-w64-qt.cmake"
qt_toolchain=$staged/lib/cmake/Qt6/qt.toolchain.cmake
grep -qF "\"$toolchain\"" "$qt_toolchain" || die "$qt_toolchain does not name $toolchain"
sed -i "s|\"$toolchain\"|\"\${CMAKE_CURRENT_LIST_DIR}/../../../mingw-w64-qt.cmake\"|" "$qt_toolchain"

# The stamp is written last, and the prefix appears at once, complete.
printf '%s\n' "$versions" >"$staged/build-qt.stamp"
mv -T "$staged" "$prefix"
say "Qt for Windows is in $prefix"
echo "$prefix" >&3
