#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorvel and builds it. Each verb installs
# only the packages it needs.
#   ./dev.sh run      build and start Quorvel
#   ./dev.sh check    build everything with its tests and run them once: the
#                     quick round while working (no sanitizers, no Windows,
#                     no package)
#   ./dev.sh test     what check does, then every test again under ASan and
#                     UBSan, then quorvel-cli's alone without the dialog, then
#                     the core's built for Windows and run under Wine; then
#                     build the Debian package and check it with lintian
#   ./dev.sh windows  only the Windows part
#   ./dev.sh package  build the Debian package build-package/quorvel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

# What each part needs: building and running the programs (the dialog's
# translations: Qt's LinguistTools for CMake, lupdate and lrelease, and Qt's
# own translated texts); their tests and benchmarks (the install test's
# validators among them, the locales the locale tests switch to); the Debian
# package; the Windows build run under Wine; the package's checker.
run_packages=(build-essential cmake qt6-base-dev qt6-tools-dev qt6-l10n-tools
              qt6-translations-l10n fonts-dejavu-core)
check_packages=(libgtest-dev libgmock-dev libbenchmark-dev locales-all
                desktop-file-utils appstream dpkg-dev groff-base)
package_packages=(dpkg-dev file git)
windows_packages=(build-essential cmake g++-mingw-w64-x86-64-posix googletest wine wine64)
lint_packages=(lintian)

install_missing() {  # install_missing PACKAGE...
  local missing=()
  for p in "$@"; do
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
  build "$dir" --toolchain cmake/MinGW-w64.cmake \
    -DQUORVEL_BUILD_CLI=OFF -DQUORVEL_BUILD_UI=OFF -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs")
}

# The Debian package build-package/quorvel_<version>_<arch>.deb, built from scratch.
package() {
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
  build build-package -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=ON \
    -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
  (cd build-package && cpack -G DEB)
}

# Debian's checker on the package: any error or warning fails, and so does a
# missing hardening feature, which it reports as information. No tag is
# overridden. lintian does not look for the stack protector; that is checked
# on the programs themselves.
check_package() {
  local debs=(build-package/quorvel_*.deb)
  [ ${#debs[@]} -eq 1 ] || { echo "expected one package in build-package/, found: ${debs[*]}" >&2; return 1; }
  local report
  report=$(lintian --fail-on error,warning --display-info "${debs[0]}" 2>&1) || {
    echo "$report" >&2; echo "lintian fails ${debs[0]}" >&2; return 1; }
  echo "$report"
  if grep -q hardening- <<<"$report"; then echo "the programs lack hardening" >&2; return 1; fi
  local unpacked program symbols
  unpacked=$(mktemp -d)
  dpkg-deb -x "${debs[0]}" "$unpacked"
  for program in "$unpacked"/usr/bin/*; do
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q __stack_chk_fail <<<"$symbols" ||
      { echo "$program is built without the stack protector" >&2; rm -rf "$unpacked"; return 1; }
  done
  rm -rf "$unpacked"
}

# Everything with its tests, run once. Explicit options: "run" may have left
# this build folder without tests.
check() {
  build build -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=ON \
    -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON
  (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$jobs")
}

case "${1:-}" in
  run)
    install_missing "${run_packages[@]}"
    build build -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=ON \
      -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
    exec ./build/ui/quorvel
    ;;
  check)
    install_missing "${run_packages[@]}" "${check_packages[@]}"
    check
    ;;
  test)
    install_missing "${run_packages[@]}" "${check_packages[@]}" "${package_packages[@]}" \
      "${windows_packages[@]}" "${lint_packages[@]}"
    check
    build build-sanitize -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=ON \
      -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    (cd build-sanitize && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
       UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --no-tests=error -j "$jobs")
    # A build server's build: quorvel-cli and its tests against QtCore only.
    build build-cli -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=OFF \
      -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
    (cd build-cli && ctest --output-on-failure --no-tests=error -j "$jobs")
    windows
    package
    check_package
    ;;
  windows)
    install_missing "${windows_packages[@]}"
    windows
    ;;
  package)
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    package
    ;;
  *)
    echo "usage: $0 run|check|test|windows|package" >&2
    exit 2
    ;;
esac
