#!/usr/bin/env bash
# The translations are complete: lupdate run over the sources into a copy of
# each .ts file changes nothing (no text is new, none has gone), and lrelease
# finds every entry finished, none left untranslated.
#   TranslationsComplete.sh LUPDATE LRELEASE LST-FILE "LUPDATE-OPTIONS" TS-FILE...
# LST-FILE names the sources and the include paths (-I...), one a line, as
# lupdate reads it; the .ts files in the source tree are only read.
set -uo pipefail

lupdate=$1 lrelease=$2 list=$3
read -r -a options <<<"$4"
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
update="cmake --build <build> --target update_translations"

for ts in "$@"; do
  name=$(basename "$ts")
  copy=$work/$name
  cp "$ts" "$copy"
  if ! out=$("$lupdate" "${options[@]}" "@$list" -ts "$copy" 2>&1); then
    echo "$out" >&2
    fail "lupdate failed on $name"
    continue
  fi
  # lupdate's own warnings (a tr() it cannot place, a text it cannot read).
  if grep -qi "warning\|error" <<<"$out"; then
    echo "$out" >&2
    fail "lupdate warns about the sources"
  fi
  if ! cmp -s "$ts" "$copy"; then
    diff -u "$ts" "$copy" | head -40 >&2
    fail "$name is not up to date with the sources (new or vanished texts); run $update, then translate what it marks unfinished"
  fi
  if ! out=$("$lrelease" "$copy" -qm "$work/${name%.ts}.qm" 2>&1); then
    echo "$out" >&2
    fail "lrelease failed on $name"
    continue
  fi
  echo "$name: $(grep -o 'Generated.*' <<<"$out")"
  unfinished=$(sed -n 's/.*(\([0-9]*\) finished and \([0-9]*\) unfinished).*/\2/p' <<<"$out")
  if [ -z "$unfinished" ]; then
    echo "$out" >&2
    fail "lrelease did not report on $name"
  elif [ "$unfinished" -ne 0 ]; then
    fail "$name has $unfinished unfinished translation(s)"
  fi
  if grep -q "untranslated" <<<"$out"; then
    fail "$name: $(grep -o 'Ignored.*' <<<"$out")"
  fi
  # Which entries: lrelease counts them, the copy shows them.
  grep -B3 'type="unfinished"' "$copy" | grep '<source>' | sed "s/^ */  $name unfinished: /" >&2
done

[ "$failures" -eq 0 ] || { echo "$failures problem(s) with the translations" >&2; exit 1; }
