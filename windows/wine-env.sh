# shellcheck shell=bash
# Sourced by the scripts that run Quorvel's Windows programs under Wine
# (dev.sh, windows/*.sh, the build folder's wine-run): Wine's environment,
# what a Windows build folder says about itself, and the one wait that their
# steps use. Defines functions and give_up_seconds only; wait_for calls the
# sourcing script's own fail.

# wine_environment PREFIX: Wine for the programs, in the Wine prefix PREFIX,
# with no debug output, no offer to install Wine's .NET and HTML engines
# (nothing here needs them), and no menu entries on this machine's desktop
# for the Start menu entries the installer makes.
wine_environment() {
  export WINEPREFIX=$1 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# build_version BUILD_DIR: the version that a configured build folder builds.
build_version() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt" 2>/dev/null)
  [ -n "$version" ] || { echo "${0##*/}: $1 is no configured build folder (no version in its CMakeCache.txt)" >&2; return 1; }
  echo "$version"
}

# build_qt_bin BUILD_DIR: the bin folder, with Qt's DLLs, of the Qt for
# Windows that the build folder builds against.
build_qt_bin() {
  local bin
  bin=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1/bin|p' "$1/CMakeCache.txt" 2>/dev/null)
  [ -n "$bin" ] || { echo "${0##*/}: $1 builds against no Qt (no Qt6_DIR in its CMakeCache.txt)" >&2; return 1; }
  echo "$bin"
}

# Every wait waits for a state, and gives up only after this long: a limit
# that breaks a hang, which a slow or busy machine does not reach (under
# Wine a window may take seconds to come on two busy cores).
give_up_seconds=60

# wait_for WHAT COMMAND...: runs COMMAND, without its output, until it
# succeeds; after give_up_seconds, fail "WHAT". COMMAND may be a function of
# the caller's, which runs in the caller's shell.
wait_for() {
  local what=$1 deadline=$((SECONDS + give_up_seconds))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $give_up_seconds s)"
    sleep 0.1
  done
}
