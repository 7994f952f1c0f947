#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorvel and builds it.
#   ./dev.sh run      build and start Quorvel
#   ./dev.sh test     build and run every test, then again under ASan and UBSan
#   ./dev.sh package  build the Debian package build-package/quorvel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev locales-all
          desktop-file-utils appstream dpkg-dev file groff-base fonts-dejavu-core git lintian)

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
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
