#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the installed tree: the
# programs and nothing else in bin, one manual page each, the shell
# completions, the copyright file and changelog, and with the dialog its desktop
# entry, the MIME type it opens, the icon at every size, the AppStream
# metainfo; runs the installed
# quorvel-cli, desktop-file-validate and appstreamcli on what was installed.
#   InstallTest.sh BUILD_DIR VERSION PROGRAM...
set -uo pipefail

build=$1 version=$2
shift 2
programs=("$@")
app_id=org.calmora.Quorvel
icon_sizes=(16 32 48 64 128 256)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "FAIL: cmake --install into $prefix" >&2
  exit 1
fi
rm -f "$prefix.log"

share=$prefix/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

# Exactly the expected files, so that nothing stray (a library, a test, a
# header) ends up in the package.
expected=("doc/quorvel/copyright" "doc/quorvel/changelog.gz")
for p in "${programs[@]}"; do
  expected+=("man/man1/$p.1.gz")
  case $p in
    quorvel)
      expected+=("applications/$app_id.desktop" "metainfo/$app_id.metainfo.xml"
                 "mime/packages/$app_id.xml" "icons/hicolor/scalable/apps/$app_id.svg")
      for size in "${icon_sizes[@]}"; do
        expected+=("icons/hicolor/${size}x${size}/apps/$app_id.png")
      done
      ;;
    quorvel-cli)
      expected+=("bash-completion/completions/quorvel-cli" "zsh/vendor-completions/_quorvel-cli")
      ;;
  esac
done
want=$( { printf 'bin/%s\n' "${programs[@]}"; printf 'share/%s\n' "${expected[@]}"; } | sort)
have=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$want" != "$have" ]; then
  fail "installed files differ from the expected list:"
  diff <(echo "$want") <(echo "$have") >&2
fi

for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p is not an executable"
  page=$share/man/man1/$p.1.gz
  if [ -f "$page" ]; then
    th=$(gzip -dc "$page" | awk '$1 == ".TH" { gsub(/\\/, "", $2); print tolower($2), $3; exit }')
    [ "$th" = "$p 1" ] || fail "man/man1/$p.1.gz is titled '$th', not '$p 1'"
    warnings=$(gzip -dc "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "man/man1/$p.1.gz: groff warns: $warnings"
  fi
done

# The changelog is Debian's format, its newest entry the project's version.
changelog=$share/doc/quorvel/changelog.gz
if [ -f "$changelog" ]; then
  newest=$(gzip -dc "$changelog" | dpkg-parsechangelog -l - -SVersion 2>&1)
  [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', the project's version is $version"
fi
grep -q '^License: Expat$' "$share/doc/quorvel/copyright" 2>/dev/null ||
  fail "doc/quorvel/copyright does not give the licence"

# The installed command-line program runs from the prefix, away from the build tree.
if [ -x "$prefix/bin/quorvel-cli" ]; then
  out=$("$prefix/bin/quorvel-cli" --version 2>&1)
  [ "$out" = "quorvel-cli $version" ] || fail "installed quorvel-cli --version says '$out'"
fi

if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate reports: $out"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed in bin"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ "$icon_name" = "$app_id" ] || fail "the desktop entry names icon '$icon_name', installed is '$app_id'"
  # A file manager hands the file it opens to the program: one file, %f.
  grep -qx 'Exec=[^ ]* %f' "$desktop" || fail "the desktop entry's Exec= takes no file (%f)"
  # Every type the entry opens is one the MIME database knows, and .asm
  # files are of it: the installed MIME package, compiled in a copy.
  mime=$(mktemp -d)
  mkdir -p "$mime/packages"
  cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/$app_id.xml" "$mime/packages/"
  if out=$(update-mime-database "$mime" 2>&1); then
    for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
      grep -qx "$type" "$mime/types" || fail "the desktop entry opens $type, which no MIME package defines"
    done
    grep -q ':text/x-asm:\*\.asm$' "$mime/globs2" || fail "*.asm files are not of type text/x-asm"
  else
    fail "update-mime-database refuses $app_id.xml: $out"
  fi
  rm -rf "$mime"
fi

# A PNG's width and height are the big-endian 32-bit numbers at bytes 16 to 23.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}
for size in "${icon_sizes[@]}"; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || continue
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$size pixel icon is not a PNG file"
  [ "$(png_size "$icon")" = "${size}x${size}" ] ||
    fail "$size pixel icon measures $(png_size "$icon")"
done
svg=$share/icons/hicolor/scalable/apps/$app_id.svg
[ ! -f "$svg" ] || grep -q '<svg' "$svg" || fail "the scalable icon is not an SVG image"

if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  # The whole tree: the metainfo together with the desktop entry it launches.
  out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
  newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
  [ "$newest" = "$version" ] ||
    fail "the metainfo's newest release is '$newest', the project's version is $version"
  for p in "${programs[@]}"; do
    grep -q "<binary>$p</binary>" "$metainfo" || fail "the metainfo does not provide the binary $p"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures installation check(s) failed" >&2
  exit 1
fi
echo "installed tree in a temporary prefix checked: ${programs[*]}; both validators pass"
