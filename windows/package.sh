#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from a Windows build
# folder (configured with windows/build-qt.sh's qt-cmake and built):
#
#   windows/package.sh BUILD_DIR
#
# Both hold the same program folder: the build's installed tree
# (cmake --install, stripped) with bin/ flattened into it, as Windows
# programs keep their DLLs beside them:
#   BUILD_DIR/package/quorvel-VERSION-setup.exe         (NSIS, windows/installer.nsi)
#   BUILD_DIR/package/quorvel-VERSION-windows-x64.zip   (folder Quorvel-VERSION)
# Every file's time is SOURCE_DATE_EPOCH, or the last commit's, so that the
# zip of one commit has the same bytes each time.
set -euo pipefail

build=$(cd "${1:?usage: windows/package.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
version=$(build_version "$build")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)
fi

out=$build/package
folder=Quorvel-$version
stage=$out/$folder
rm -rf "$out"
mkdir -p "$out"
cmake --install "$build" --prefix "$out/tree" --strip >/dev/null
mkdir "$stage"
cp -r "$out/tree/bin/." "$stage/"
rm -r "$out/tree/bin"
cp -r "$out/tree/." "$stage/"
rm -r "$out/tree"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The installer's file list: File lines in each folder, and Delete lines,
# the folders last, deepest first.
windows_path() { tr / '\\' <<<"$1"; }
{
  echo '; The program folder, written by windows/package.sh for installer.nsi.'
  echo '!ifdef FILES_INSTALL'
  (cd "$stage" && find . -type d | sort) | while IFS= read -r dir; do
    dir=${dir#.}
    dir=${dir#/}
    if [ -z "$dir" ]; then
      echo '  SetOutPath "$INSTDIR"'
    else
      echo "  SetOutPath \"\$INSTDIR\\$(windows_path "$dir")\""
    fi
    (cd "$stage/${dir:-.}" && find . -maxdepth 1 -type f | sort) | while IFS= read -r file; do
      echo "  File \"$stage/${dir:+$dir/}${file#./}\""
    done
  done
  echo '  SetOutPath "$INSTDIR"'
  echo '!endif'
  echo '!ifdef FILES_UNINSTALL'
  (cd "$stage" && find . -type f | sort) | while IFS= read -r file; do
    echo "  Delete \"\$INSTDIR\\$(windows_path "${file#./}")\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while IFS= read -r dir; do
    echo "  RMDir \"\$INSTDIR\\$(windows_path "${dir#./}")\""
  done
  echo '!endif'
} >"$out/files.nsh"

makensis -V2 -WX -DVERSION="$version" -DFILES="$out/files.nsh" -DICON="$build/windows/quorvel.ico" \
  -DOUTFILE="$out/quorvel-$version-setup.exe" "$here/installer.nsi"

(cd "$out" && rm -f "quorvel-$version-windows-x64.zip" &&
   find "$folder" -print | LC_ALL=C sort | zip -q -X -D -@ "quorvel-$version-windows-x64.zip")

echo "package.sh: $out/quorvel-$version-setup.exe, $out/quorvel-$version-windows-x64.zip"
