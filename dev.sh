#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorvel and builds it.
#   ./dev.sh run      build and start Quorvel
#   ./dev.sh test     build and run every test, then again under ASan and UBSan,
#                     then the core's tests built for Windows and run under Wine
#   ./dev.sh windows  only the last of these
#   ./dev.sh package  build the Debian package build-package/quorvel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev locales-all
          desktop-file-utils appstream dpkg-dev file groff-base fonts-dejavu-core git lintian
          g++-mingw-w64-x86-64-posix googletest wine wine64)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
}

# The core and its tests built for Windows with MinGW-w64 and run under Wine,
# in the Wine prefix that the toolchain file gives the build folder.
windows() {
  local dir=build-windows
  export WINEPREFIX="$PWD/$dir/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # The zone Wine gives Windows programs comes from TZ: one with summer time.
  export TZ=Europe/Berlin
  mkdir -p "$WINEPREFIX"
  # One Wine server for the whole run, with Wine's services started from here
  # with no pipe attached: a service started by a test would hold CTest's pipe
  # open until the server ended, seconds after every test.
  wineserver -k >/dev/null 2>&1 || true
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1  # the first run also creates the prefix
  build "$dir" --toolchain cmake/MinGW-w64.cmake -DQUORVEL_CORE_ONLY=ON
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs")
}

case "${1:-}" in
  run)
    install_missing
    build build -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
    exec ./build/ui/quorvel
    ;;
  test)
    install_missing
    # Explicit options: "run" may have left this build folder without tests.
    build build -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$jobs")
    build build-sanitize -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug
    (cd build-sanitize && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
       UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --no-tests=error -j "$jobs")
    windows
    ;;
  windows)
    install_missing
    windows
    ;;
  package)
    install_missing
    # The distribution's hardening: fortify (CPPFLAGS, which CMake does not
    # read, so it joins CXXFLAGS), stack protector, RELRO with BIND_NOW; PIE is
    # the compiler's default. -ffile-prefix-map keeps this folder's path out.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    ldflags=$(dpkg-buildflags --get LDFLAGS)
    # Every time stamp in the package is the last commit's (or, outside git,
    # the changelog's), so that two builds of one commit give the same bytes.
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
      SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
                          dpkg-parsechangelog -l cmake/debian/changelog -STimestamp)
      export SOURCE_DATE_EPOCH
    fi
    # From scratch: an older build would keep what it stamped before, such as
    # the times that rcc writes into the resources.
    rm -rf build-package
    build build-package -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
    (cd build-package && cpack -G DEB)
    ;;
  *)
    echo "usage: $0 run|test|package|windows" >&2
    exit 2
    ;;
esac
