#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorvel and builds it. Each verb installs
# only the packages it needs.
#   ./dev.sh run      build and start Quorvel
#   ./dev.sh check    build everything with its tests and run them once: the
#                     quick round while working (no sanitizers, no Windows,
#                     no package)
#   ./dev.sh test     what check does, then every test again under ASan and
#                     UBSan, then quorvel-cli's alone without the dialog, then
#                     the Windows part; then build the Debian package and
#                     check it with lintian
#   ./dev.sh windows  only the Windows part: the programs built for Windows
#                     with every test run under Wine, the installer built and
#                     tried under Wine, the dialog driven in a real window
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
windows_packages=(build-essential cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix googletest
                  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n wine wine64
                  imagemagick nsis zip fonts-dejavu-core
                  xvfb openbox xdotool x11-utils)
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

# Quorvel built for 64-bit Windows with MinGW-w64 against the Qt that
# windows/build-qt.sh cross-builds (once; later runs take it from the cache),
# every test run under Wine in the Wine prefix build-windows/wine; then the
# installer and the portable zip (windows/package.sh), the installer run
# under Wine (windows/test-installer.sh), and the dialog driven in a real
# window on an X server of its own (windows/real-window-check.sh).
windows() {
  local dir=build-windows
  local qt
  qt=$(QUORVEL_JOBS=$jobs windows/build-qt.sh | tail -n 1)
  . windows/wine-env.sh
  wine_environment "$PWD/$dir/wine"
  # The zone Wine gives Windows programs comes from TZ: one with summer time,
  # which the C runtime of the programs misreads (they take the system's).
  export TZ=Europe/Berlin
  mkdir -p "$WINEPREFIX"
  # One Wine server for the whole run, with Wine's services started from here
  # with no pipe attached: a service started by a test would hold CTest's pipe
  # open until the server ended, seconds after every test.
  wineserver -k >/dev/null 2>&1 || true
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1  # the first run also creates the prefix
  "$qt/bin/qt-cmake" -S . -B "$dir" -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=ON \
    -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs")
  windows/package.sh "$dir"
  windows/test-installer.sh "$dir"
  # The Linux build's quorvel-cli says what the dialog's files must be.
  build "$dir/linux-cli" -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=OFF \
    -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
  windows/real-window-check.sh "$dir" "$dir/linux-cli/cli/quorvel-cli"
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

# Each skipped test of a CTest JUnit report with the reason its output gives:
# a GoogleTest skip's message (the lines between "...: Skipped" and
# "[  SKIPPED ]"), or a shell test's "SKIPPED: reason" line.
skip_reasons() {  # skip_reasons REPORT
  awk '
    function text(s) {
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
      gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
      return s
    }
    /<testcase / {
      name = ""; skipped = ($0 ~ /status="notrun"/); reason = ""; within = 0
      if (match($0, /name="[^"]*"/)) name = substr($0, RSTART + 6, RLENGTH - 7)
    }
    skipped && /SKIPPED: / { reason = substr($0, index($0, "SKIPPED: ") + 9) }
    skipped && within && /\[  SKIPPED \]/ { within = 0 }
    skipped && within { reason = reason (reason == "" ? "" : " ") $0 }
    skipped && /: Skipped$/ { within = 1 }
    /<\/testcase>/ && skipped {
      printf "  %s: %s\n", text(name), reason == "" ? "(no reason given)" : text(reason)
      skipped = 0
    }
  ' "$1"
}

# The number in attribute NAME of a JUnit report's <testsuite>.
report_count() {  # report_count REPORT NAME
  sed -n "s/^[[:space:]]*$2=\"\([0-9]*\)\".*/\1/p" "$1" | head -n 1
}

# Everything with its tests, run once, ending in one line that gives the
# verdict. CTest's list of the tests is shown as it runs (with the output of
# each that fails); its own summary gives way to the skipped tests with their
# reasons, the failed ones, and that line. Explicit options: "run" may have
# left this build folder without tests.
check() {
  build build -DQUORVEL_BUILD_CLI=ON -DQUORVEL_BUILD_UI=ON \
    -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON
  local report=$PWD/build/Testing/check-report.xml status=0
  rm -f "$report"
  (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$jobs" \
     --output-junit "$report") |
    awk '/^[0-9]+% tests passed/ { summary = 1 } !summary' || status=$?
  if [ ! -s "$report" ]; then
    echo "check: FAILED: CTest ended with status $status and no report of the tests"
    return 1
  fi
  local tests failed skipped
  tests=$(report_count "$report" tests)
  failed=$(report_count "$report" failures)
  skipped=$(report_count "$report" skipped)
  if [ "$skipped" -gt 0 ]; then
    echo "Skipped, and why:"
    skip_reasons "$report"
  fi
  local counts="$((tests - failed - skipped)) passed, $skipped skipped, $failed failed, of $tests tests"
  if [ "$failed" -gt 0 ] || [ "$status" -ne 0 ]; then
    echo "Failed:"
    sed -n 's/.*<testcase name="\([^"]*\)".*status="fail".*/  \1/p' "$report"
    echo "check: FAILED: $counts"
    return 1
  fi
  echo "check: PASSED: $counts"
}

# Why no window could be shown here, or nothing when one can: a platform
# chosen in QT_QPA_PLATFORM, a Wayland compositor's socket, or an X server
# that DISPLAY names (a local one has its socket in /tmp/.X11-unix; a remote
# one, as ssh -X sets it, is taken at its word).
why_no_display() {
  [ -z "${QT_QPA_PLATFORM:-}" ] || return 0
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket = /* ]] || socket=${XDG_RUNTIME_DIR:-}/$socket
    [ -S "$socket" ] && return 0
  fi
  if [ -n "${DISPLAY:-}" ]; then
    if [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
      [ -S "/tmp/.X11-unix/X${BASH_REMATCH[2]}" ] && return 0
      echo "DISPLAY=$DISPLAY names no X server that is running here"
    else
      return 0
    fi
  elif [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY names no Wayland compositor that is running here"
  else
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set"
  fi
}

case "${1:-}" in
  run)
    # Before anything is installed or built: Quorvel is a window.
    no_display=$(why_no_display)
    if [ -n "$no_display" ]; then
      echo "dev.sh run: Quorvel needs a display to show its window, and $no_display." >&2
      echo "Start it from a desktop session, or set DISPLAY to a running X server, for example:" >&2
      echo "  Xvfb :1 & DISPLAY=:1 ./dev.sh run" >&2
      echo "Nothing was installed or built. ./dev.sh check builds and tests without a display." >&2
      exit 1
    fi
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
