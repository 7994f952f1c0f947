#!/usr/bin/env bash
# Runs the built quorvel-cli as a build system would and checks the files it
# leaves. Usage: QuorvelCliTest.sh PROGRAM FIXTURES CASE VERSION
# With QUORVEL_TEST_RUNNER set (a Windows build: the wrapper that runs a
# program under Wine) PROGRAM is run through it, and the settings are the
# registry's.
set -euo pipefail

cli=$1
fixtures=$2
case_name=$3
version=$4  # the project's, which --version gives
runner=${QUORVEL_TEST_RUNNER:-}

base=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-cli-test-XXXXXX")
# No user settings and no stamp from the caller's environment leak in.
export XDG_CONFIG_HOME="$base/config"
unset SOURCE_DATE_EPOCH
mkdir -p "$XDG_CONFIG_HOME" "$base/run" "$base/bin"
out=$base/out
err=$base/err

# The settings as a user leaves them: on Linux the file
# $XDG_CONFIG_HOME/Calmora/quorvel.conf, on Windows the values under
# HKEY_CURRENT_USER\Software\Calmora\quorvel\Settings. The Wine prefix has
# one user, whom the test programs share: CTest runs these cases one at a
# time (RESOURCE_LOCK), each starting and leaving without the key.
conf=$XDG_CONFIG_HOME/Calmora/quorvel.conf
key='HKCU\Software\Calmora\quorvel\Settings'
clear_settings() {
  if [ -n "$runner" ]; then
    "$runner" reg delete 'HKCU\Software\Calmora' /f >/dev/null 2>&1 || true
  else
    rm -rf "$XDG_CONFIG_HOME/Calmora"
  fi
}
# put_settings KEY=VALUE...: the settings are exactly these, each value as typed.
put_settings() {
  clear_settings
  local entry
  if [ -n "$runner" ]; then
    for entry in "$@"; do
      "$runner" reg add "$key" /v "${entry%%=*}" /t REG_SZ /d "${entry#*=}" /f >/dev/null
    done
  else
    mkdir -p "$XDG_CONFIG_HOME/Calmora"
    { echo '[Settings]'; printf '%s\n' "$@"; } >"$conf"
  fi
}
# What is stored: every file under $XDG_CONFIG_HOME and the settings file's
# text; on Windows the values, as a Windows program that reads the settings
# creates their key, as the system's own settings functions do.
stored_settings() {
  if [ -n "$runner" ]; then
    "$runner" reg query 'HKCU\Software\Calmora' /s 2>/dev/null | tr -d '\r' | grep '^ ' || true
  else
    find "$XDG_CONFIG_HOME" -mindepth 1 | sort
    cat "$conf" 2>/dev/null || true
  fi
}

trap 'clear_settings; rm -rf "$base"' EXIT
clear_settings
if [ -n "$runner" ]; then
  program=$cli
  cli=$base/bin/quorvel-cli
  printf '#!/bin/sh\nexec %q %q "$@"\n' "$runner" "$program" >"$cli"
  chmod +x "$cli"
fi
cd "$base/run"

fail() { echo "FAIL: $*" >&2; exit 1; }
# A case that cannot run here ends so, with its reason (CTest: skipped).
skip() { echo "SKIPPED: $*"; exit 77; }

# expect_status STATUS COMMAND...: runs COMMAND, keeps its output in $out and $err.
expect_status() {
  local want=$1; shift
  local got=0
  "$@" >"$out" 2>"$err" || got=$?
  # Messages end in CR LF on Windows, as text there does.
  [ -z "$runner" ] || sed -i 's/\r$//' "$err"
  [ "$got" -eq "$want" ] || fail "'$*' exited $got, expected $want; stderr: $(cat "$err")"
}

same() { cmp -s "$1" "$2" || fail "$1 and $2 differ"; }

# The number of bytes in which two files of the same size differ.
differing_bytes() { cmp -l "$1" "$2" | wc -l; }

# 2002-04-26 00:00:00, the stamp the fixtures carry.
epoch=1019779200

case_worked_examples() {
  expect_status 0 "$cli" --created 2002-04-26 -o MYAPP.asm
  same MYAPP.asm "$fixtures/default.asm"
  mkdir two && cd two
  expect_status 0 "$cli" --created 2002-04-26T00:00:00 --pages 2 --jump MainMenu:0 --jump DrawScreen:1 \
    -o MYAPP.asm
  same MYAPP.asm "$fixtures/two-pages.asm"
  same MYAPP-JumpTable.inc "$fixtures/two-pages-JumpTable.inc"
  same MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
  [ "$(ls | wc -l)" -eq 3 ] || fail "unexpected files: $(ls)"
  [ ! -s "$err" ] || fail "unexpected messages: $(cat "$err")"
}

case_reproducible_stamps() {
  local zone
  for zone in UTC0 "EST5EDT,M3.2.0,M11.1.0" "NZST-12NZDT,M9.5.0,M4.1.0/3"; do
    for run in 1 2; do
      mkdir -p "epoch-$run-${zone%%[0-9,]*}" && (cd "epoch-$run-${zone%%[0-9,]*}" &&
        SOURCE_DATE_EPOCH=$epoch TZ=$zone "$cli" -p 3 --jump A:1 --build 7 -o MYAPP.asm >/dev/null)
      mkdir -p "created-$run-${zone%%[0-9,]*}" && (cd "created-$run-${zone%%[0-9,]*}" &&
        TZ=$zone "$cli" --created 2010-07-04T12:30:00 -p 3 --jump A:1 --build 7 -o MYAPP.asm >/dev/null)
    done
  done
  local first
  for kind in epoch created; do
    first=$(ls -d "$kind"-* | head -1)
    for dir in "$kind"-*; do
      for file in MYAPP.asm MYAPP-JumpTable.inc MYAPP-P01.asm MYAPP-P02.asm; do
        same "$first/$file" "$dir/$file"
      done
    done
  done
  # SOURCE_DATE_EPOCH of the fixtures' midnight, read on the UTC calendar.
  SOURCE_DATE_EPOCH=$epoch TZ="NZST-12NZDT,M9.5.0,M4.1.0/3" "$cli" -o utc.asm
  same utc.asm "$fixtures/default.asm"
  # Without either, the stamp is the current time: still a valid header.
  expect_status 0 "$cli" -o now.asm
  expect_status 0 "$cli" --from now.asm --print source
  same "$out" now.asm
}

case_settings_are_read_not_written() {
  expect_status 0 "$cli" --created 2002-04-26 -o plain.asm
  [ -z "$(stored_settings)" ] || fail "settings were written: $(stored_settings)"
  put_settings IncludeFile=ovalin.inc 'MPIFormat=%s.jt' 'PageFormat=%s_%d.s' LastDevKey=0102
  stored_settings >settings.before
  expect_status 0 "$cli" --created 2002-04-26 -p 2 -o MYAPP.asm
  grep -q '^ include "ovalin.inc"'$'\r''$' MYAPP.asm || fail "IncludeFile not used"
  grep -q '^ include "MYAPP.jt"'$'\r''$' MYAPP.asm || fail "MPIFormat not used"
  [ -f MYAPP.jt ] && [ -f MYAPP_1.s ] || fail "companion names: $(ls)"
  grep -q '^ db 001h, 002h'$'\r''$' MYAPP.asm || fail "LastDevKey not used"
  stored_settings | cmp -s settings.before - || fail "settings changed: $(stored_settings)"
  expect_status 0 "$cli" --help
  grep -q 'now "ovalin.inc"' "$out" || fail "--help does not show the setting"
  # Read as the dialog reads them: a value typed with an unquoted comma keeps
  # its comma, a key goes through the key field's rule: upper case, at most 5 digits.
  put_settings IncludeFile=ovalin,v2.inc 'MPIFormat=%s,jt.inc' LastDevKey=1a2b3c4
  expect_status 0 "$cli" --created 2002-04-26 -p 2 --print source
  grep -q '^ include "ovalin,v2.inc"'$'\r''$' "$out" || fail "IncludeFile with a comma: $(head -5 "$out")"
  grep -q '^ include "MYAPP,jt.inc"'$'\r''$' "$out" || fail "MPIFormat with a comma: $(head -5 "$out")"
  grep -q '^ db 080h, 013h'$'\r''$' "$out" && grep -q '^ db 001h, 0A2h, 0B3h'$'\r''$' "$out" ||
    fail "LastDevKey 1a2b3c4 is not read as 1A2B3"
  expect_status 0 "$cli" --help
  grep -q 'now "1A2B3"' "$out" || fail "--help does not show the key as used"
}

# A settings file that is a named pipe (reading it would wait for ever) or
# larger than any settings file is not read: the run goes on at once with the
# built-in defaults, names the file with the reason, and leaves it as it is.
case_settings_that_are_no_file() {
  [ -z "$runner" ] || skip "the settings are in the registry on Windows"
  mkdir -p "$XDG_CONFIG_HOME/Calmora"
  mkfifo "$conf"
  expect_status 0 timeout 10 "$cli" --created 2002-04-26 -o MYAPP.asm
  same MYAPP.asm "$fixtures/default.asm"
  [ "$(cat "$err")" = "quorvel-cli: warning: the settings file $conf is not read: it is a named pipe, not a file; the built-in defaults apply" ] ||
    fail "no warning of the named pipe: $(cat "$err")"
  [ -p "$conf" ] || fail "the named pipe was replaced"
  rm "$conf"
  printf '[Settings]\nIncludeFile=ovalin.inc\n' >"$conf"
  truncate -s $((1024 * 1024 + 1)) "$conf"
  expect_status 0 timeout 10 "$cli" --created 2002-04-26 --print source
  same "$out" "$fixtures/default.asm"
  [ "$(cat "$err")" = "quorvel-cli: warning: the settings file $conf is not read: it is larger than 1 MiB, which no settings file is; the built-in defaults apply" ] ||
    fail "no warning of the oversized file: $(cat "$err")"
  expect_status 0 timeout 10 "$cli" --no-settings --print source
  [ ! -s "$err" ] || fail "--no-settings reads no settings, and says nothing of them: $(cat "$err")"
  [ "$(stat -c %s "$conf")" -eq $((1024 * 1024 + 1)) ] || fail "the oversized file was changed"
}

# Two colleagues with different settings get the same bytes with --no-settings
# or QUORVEL_NO_SETTINGS: those of the built-in defaults.
case_no_settings() {
  local options=(--created 2002-04-26 --pages 2 --jump MainMenu:0 --jump DrawScreen:1 -o MYAPP.asm)
  local settings
  for settings in 'IncludeFile=ovalin.inc MPIFormat=%s.jt PageFormat=%s_%d.s LastDevKey=0102' \
                  'IncludeFile=other.inc LastDevKey=1F00A'; do
    # shellcheck disable=SC2086
    put_settings $settings
    for how in flag variable; do
      rm -rf "$how" && mkdir "$how" && cd "$how"
      if [ "$how" = flag ]; then
        expect_status 0 "$cli" --no-settings "${options[@]}"
      else
        QUORVEL_NO_SETTINGS=1 expect_status 0 "$cli" "${options[@]}"
      fi
      [ "$(ls | wc -l)" -eq 3 ] || fail "$how: unexpected files: $(ls)"
      same MYAPP.asm "$fixtures/two-pages.asm"
      same MYAPP-JumpTable.inc "$fixtures/two-pages-JumpTable.inc"
      same MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
      cd ..
    done
  done
  # 0 or an empty value leave the settings in use.
  QUORVEL_NO_SETTINGS=0 expect_status 0 "$cli" --created 2002-04-26 --print source
  grep -q '^ include "other.inc"'$'\r''$' "$out" || fail "QUORVEL_NO_SETTINGS=0 ignored the settings"
  QUORVEL_NO_SETTINGS= expect_status 0 "$cli" --created 2002-04-26 --print source
  grep -q '^ include "other.inc"'$'\r''$' "$out" || fail "an empty QUORVEL_NO_SETTINGS ignored the settings"
}

case_round_trip() {
  mkdir a && cd a
  local options=(--created 2011-11-11T11:11:11 --name EVERY --key 1F00A --pages 16 --revision 3
    --build 250 --expiration 2030-12-31 --overuse 5 --max-hardware 4 --basecode 2.07 --splash off
    --jump Menu:0 --jump Draw:15 --jump Gone:3 --jump Last:7)
  expect_status 0 "$cli" "${options[@]}" -o EVERY.asm
  [ "$(ls | wc -l)" -eq 17 ] || fail "expected the header, the include file and 15 page files"
  cp -r . ../saved
  expect_status 0 "$cli" --from EVERY.asm -o EVERY.asm
  for file in ../saved/*; do same "$file" "$(basename "$file")"; done

  expect_status 0 "$cli" --from EVERY.asm --build 8 -o EVERY.asm
  # Only the build number's value line changes: 250 (0FAh) becomes 8.
  local changes
  changes=$(diff ../saved/EVERY.asm EVERY.asm | tr -d '\r' || true)
  [ "$(sed 1d <<<"$changes")" = "$(printf '<  db 0FAh\n---\n>  db 008h')" ] || fail "changes: $changes"
  [ "$(differing_bytes ../saved/EVERY.asm EVERY.asm)" -eq 2 ] || fail "more than the two digits changed"
  for file in ../saved/*; do
    [ "$(basename "$file")" = EVERY.asm ] || same "$file" "$(basename "$file")"
  done
  expect_status 0 "$cli" --from EVERY.asm --build 250 -o EVERY.asm
  same ../saved/EVERY.asm EVERY.asm
}

# A header that another program wrote in Quorvel's layout, signed with bytes
# of its own, with code below it: read, printed byte for byte, and saved over
# with its signature and its code kept.
case_other_signature() {
  printf 'Main:\r\n call DrawScreen\r\n ret\r\n' >code.asm
  cat "$fixtures/other-signature.asm" code.asm >MYAPP.asm
  cp "$fixtures/two-pages-JumpTable.inc" MYAPP-JumpTable.inc
  cp "$fixtures/two-pages-P01.asm" MYAPP-P01.asm
  cp MYAPP.asm before.asm
  expect_status 0 "$cli" --from MYAPP.asm --print source
  same "$out" "$fixtures/other-signature.asm"
  expect_status 0 "$cli" --from MYAPP.asm -o MYAPP.asm
  [ ! -s "$err" ] || fail "unexpected messages: $(cat "$err")"
  same MYAPP.asm before.asm
  expect_status 0 "$cli" --from MYAPP.asm --build 8 -o MYAPP.asm
  [ "$(differing_bytes before.asm MYAPP.asm)" -eq 1 ] || fail "more than the build number changed"
  tail -c "$(wc -c <code.asm)" MYAPP.asm | cmp -s - code.asm || fail "the code below the header is lost"
  same MYAPP-JumpTable.inc "$fixtures/two-pages-JumpTable.inc"
  same MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
}

# A header written by hand is read as the model it describes and printed as
# Quorvel writes it; the file itself stays foreign, so saving over it needs
# --force, and a new name gets Quorvel's files.
case_hand_written() {
  cp "$fixtures/hand-written.asm" MYAPP.asm
  expect_status 0 "$cli" --from MYAPP.asm --print source
  same "$out" "$fixtures/two-pages.asm"
  expect_status 1 "$cli" --from MYAPP.asm -o MYAPP.asm
  grep -q "^quorvel-cli: MYAPP.asm: it is a header that Quorvel did not write" "$err" ||
    fail "saved over a hand-written file: $(cat "$err")"
  grep -q "give --keep-code to replace only its header, lines 14 to 41" "$err" ||
    fail "no --keep-code offered: $(cat "$err")"
  same MYAPP.asm "$fixtures/hand-written.asm"
  mkdir new
  expect_status 0 "$cli" --from MYAPP.asm -o new/MYAPP.asm
  same new/MYAPP.asm "$fixtures/two-pages.asm"
  same new/MYAPP-JumpTable.inc "$fixtures/two-pages-JumpTable.inc"
  same new/MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
}

# --from - reads standard input, from a pipe or a file, as it reads a file,
# and as far: an endless input is refused. A pipe named as the file, also
# one of a process substitution, is refused at once.
case_standard_input() {
  expect_status 0 "$cli" --created 2002-04-26 --pages 2 --jump MainMenu:0 --jump DrawScreen:1 \
    -o two.asm
  expect_status 0 "$cli" --from two.asm --build 8 --print source
  cp "$out" expected.asm
  cat two.asm | "$cli" --from - --build 8 --print source >piped.asm
  same piped.asm expected.asm
  "$cli" --from - --build 8 --print source < <(cat two.asm) >substituted.asm
  same substituted.asm expected.asm
  # A path names a regular file: a pipe is refused at once, never waited for.
  mkfifo fifo
  expect_status 2 "$cli" --from fifo --print source
  grep -q "cannot read fifo: it is not a regular file" "$err" || fail "named pipe: $(cat "$err")"
  # The /dev/fd/N of a process substitution is this shell's: a Windows
  # program under Wine that opens it gets whatever N is in Wine's process.
  if [ -z "$runner" ]; then
    expect_status 2 "$cli" --from <(cat two.asm) --print source
    grep -q "takes a regular file, or - for standard input" "$err" || fail "substituted: $(cat "$err")"
  fi
  mkdir files && cd files
  expect_status 0 "$cli" --from - -o MYAPP.asm <../two.asm
  same MYAPP.asm "$fixtures/two-pages.asm"
  same MYAPP-JumpTable.inc "$fixtures/two-pages-JumpTable.inc"
  same MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
  cd ..
  mkdir refused && cd refused
  expect_status 2 "$cli" --from - -o MYAPP.asm </dev/zero
  grep -q "standard input is larger than 16 MiB" "$err" || fail "endless input: $(cat "$err")"
  expect_status 2 "$cli" --from - -o MYAPP.asm </dev/null
  grep -q "^quorvel-cli: standard input: line 1: the file is empty$" "$err" ||
    fail "empty input: $(cat "$err")"
  grep -q "standard input is not a header source" "$err" || fail "empty input: $(cat "$err")"
  [ -z "$(ls)" ] || fail "refused input wrote files: $(ls)"
}

case_bad_input_writes_nothing() {
  printf ' org 0\r\n nop\r\n' >other.asm
  local cases=(
    "|Usage: quorvel-cli"
    "--name MYAPP|say where the header goes: -o PATH, or --print source|summary"
    "-o MYAPP.asm --colour red|unknown option \"--colour\""
    "-o MYAPP.asm --pa 2|ambiguous option \"--pa\": it could be --pages or --page-format"
    "-o MYAPP.asm --build eight|--build \"eight\" is not a whole number"
    "-o MYAPP.asm --pages 17|--pages \"17\" is not a page count from 1 to 16"
    "-o MYAPP.asm --pages 2 --jump StartApp:1|uses the label StartApp"
    "-o MYAPP.asm --pages 2 --jump :1|has an empty label"
    "-o MYAPP.asm -n|option -n needs a value"
    "-o MYAPP.asm --from other.asm|other.asm: line 1:"
    "-o MYAPP.asm --from missing.asm|cannot read missing.asm"
  )
  local entry args message
  for entry in "${cases[@]}"; do
    args=${entry%%|*}
    message=${entry#*|}
    # shellcheck disable=SC2086
    expect_status 2 "$cli" $args
    grep -qF -- "$message" "$err" || fail "'$args': message '$message' missing in: $(cat "$err")"
    [ ! -s "$out" ] || fail "'$args' wrote to standard output"
    [ "$(ls)" = other.asm ] || fail "'$args' wrote files: $(ls)"
  done
  local many=()
  for i in $(seq 1 64); do many+=(--jump "L$i:1"); done
  expect_status 2 "$cli" -o MYAPP.asm --pages 2 "${many[@]}"
  grep -q "at most 63 entries" "$err" || fail "64 entries: $(cat "$err")"
  [ "$(ls)" = other.asm ] || fail "64 entries wrote files"
}

case_failed_save() {
  expect_status 1 "$cli" -o missing/MYAPP.asm
  [ ! -e missing ] || fail "the folder was created"
  mkdir MYAPP.asm
  expect_status 1 "$cli" -o MYAPP.asm
  [ -d MYAPP.asm ] || fail "the folder in the way was replaced"
  rmdir MYAPP.asm
  # A page file that cannot be replaced: the files saved before stay as they were.
  expect_status 0 "$cli" --pages 3 --created 2002-04-26 -o MYAPP.asm
  cp MYAPP.asm old.asm
  cp MYAPP-JumpTable.inc old.inc
  rm MYAPP-P02.asm
  mkdir MYAPP-P02.asm
  expect_status 1 "$cli" --pages 3 --created 2002-04-26 --build 9 -o MYAPP.asm
  grep -q "cannot replace MYAPP-P02.asm: it is a folder" "$err" || fail "message: $(cat "$err")"
  same old.asm MYAPP.asm
  same old.inc MYAPP-JumpTable.inc
  [ -d MYAPP-P02.asm ] || fail "the folder in the way was replaced"
}

# Twenty saves of one set at once, each with its own jump table: each waits
# for the one before it or gives up saying so, and the files left are all
# from one run.
case_concurrent_saves() {
  local options=(--created 2002-04-26 --pages 3)
  expect_status 0 "$cli" "${options[@]}" -o MYAPP.asm
  local pids=() run status saved=0
  for run in $(seq 1 20); do
    "$cli" "${options[@]}" --jump "Run$run:1" --jump "Also$run:2" -o MYAPP.asm 2>"err.$run" &
    pids+=($!)
  done
  for run in $(seq 1 20); do
    status=0
    wait "${pids[$((run - 1))]}" || status=$?
    case $status in
      0) saved=$((saved + 1)) ;;
      1) grep -q "another save in its folder (quorvel-cli, process [0-9]*) did not finish" "err.$run" ||
           fail "run $run: $(cat "err.$run")" ;;
      *) fail "run $run exited $status: $(cat "err.$run")" ;;
    esac
  done
  [ "$saved" -gt 0 ] || fail "no run saved"
  run=$(tr -d '\r' <MYAPP.asm | sed -n 's/^ dw Run\([0-9]*\)$/\1/p')
  [ -n "$run" ] || fail "the header holds no run's jump table"
  mkdir alone && (cd alone && "$cli" "${options[@]}" --jump "Run$run:1" --jump "Also$run:2" -o MYAPP.asm)
  for file in MYAPP.asm MYAPP-JumpTable.inc MYAPP-P01.asm MYAPP-P02.asm; do same "alone/$file" "$file"; done
  [ -z "$(ls -A | grep '^\.')" ] || fail "left behind: $(ls -A | grep '^\.')"
}

# Whether the process pid catches SIGTERM now, which quorvel-cli does only
# while it saves.
catches_sigterm() {
  local mask
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( 0x$mask & (1 << 14) ))
}

# SIGTERM during a save: the save removes its temporary files, puts back what
# it replaced and ends with the signal's status; each file is entirely old or
# entirely new, and nothing is left beside them. The signal comes while the
# save waits for the lock of another save, while it writes its temporary
# files, and once it has put the first file in its place.
case_terminated_save() {
  [ -z "$runner" ] || skip "Wine ends a Windows program at once on SIGTERM; Windows programs get" \
    "Ctrl+C and Ctrl+Break as console events instead, which a shell cannot send them"
  [ -r /proc/self/status ] || skip "no /proc: the save's signal handling cannot be seen"
  local old=(--created 2002-04-26 --pages 8 --build 1 --jump Old:1)
  local new=(--created 2002-04-26 --pages 8 --build 2 --jump New:7 --jump More:3)
  mkdir old new
  (cd old && "$cli" "${old[@]}" -o MYAPP.asm) && (cd new && "$cli" "${new[@]}" -o MYAPP.asm)
  mkdir run && cd run
  expect_status 0 "$cli" "${old[@]}" -o MYAPP.asm
  local state=old next pid status round

  exec 9<.
  flock -n 9 || fail "cannot lock the folder"
  "$cli" "${new[@]}" -o MYAPP.asm 2>"$err" & pid=$!
  until catches_sigterm "$pid"; do kill -0 "$pid" 2>/dev/null || fail "it ended: $(cat "$err")"; done
  kill -TERM "$pid"
  status=0; wait "$pid" || status=$?
  [ "$status" -eq 143 ] || fail "waiting for the lock, SIGTERM gave status $status: $(cat "$err")"
  for file in ../old/*; do same "$file" "$(basename "$file")"; done
  exec 9<&-

  staging() { compgen -G '.quorvel-*.tmp' >/dev/null; }
  replacing() { cmp -s MYAPP-JumpTable.inc "../$next/MYAPP-JumpTable.inc"; }
  for round in $(seq 1 12); do
    local options=("${old[@]}") moment=staging
    next=old
    [ "$state" = old ] && next=new && options=("${new[@]}")
    [ $((round % 2)) -eq 0 ] && moment=replacing
    "$cli" "${options[@]}" -o MYAPP.asm 2>"$err" & pid=$!
    until "$moment" || ! kill -0 "$pid" 2>/dev/null; do :; done
    kill -TERM "$pid" 2>/dev/null || true
    status=0; wait "$pid" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "round $round: status $status: $(cat "$err")"
    [ -z "$(ls -A | grep '^\.')" ] || fail "round $round left: $(ls -A | grep '^\.')"
    if cmp -s MYAPP.asm "../$next/MYAPP.asm"; then state=$next; fi
    [ "$status" -eq 0 ] && [ "$state" != "$next" ] && fail "round $round: saved, but the header is old"
    for file in ../$state/*; do same "$file" "$(basename "$file")"; done
  done
}

case_help_and_version() {
  expect_status 0 "$cli" --version
  [ "$(cat "$out")" = "quorvel-cli $version" ] || fail "version: $(cat "$out"), the project's is $version"
  expect_status 0 "$cli" --help
  for option in --name --key --pages --revision --build --expiration --overuse --splash \
    --max-hardware --basecode --jump --clear-jumps --created --from --include \
    --jump-table-format --page-format --output --force --print --help --version; do
    grep -q -- "$option" "$out" || fail "--help does not list $option"
  done
}

# The Makefile of the README, taken from it: the header follows version.mk,
# and the same build number gives the same bytes.
case_makefile() {
  local readme=$fixtures/../../README.md
  sed -n '/^```make$/,/^```$/p' "$readme" | sed '1d;$d' >Makefile
  grep -q 'quorvel-cli' Makefile || fail "no Makefile example in $readme"
  echo 'BUILD = 1' >version.mk
  # A colleague's own settings do not change what the Makefile writes.
  put_settings IncludeFile=ovalin.inc 'MPIFormat=%s.jt' 'PageFormat=%s_%d.s' LastDevKey=0102
  make -s QUORVEL_CLI="$cli" >/dev/null
  same MYAPP.asm "$fixtures/two-pages.asm"
  same MYAPP-JumpTable.inc "$fixtures/two-pages-JumpTable.inc"
  same MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
  cp MYAPP.asm first.asm
  make -q QUORVEL_CLI="$cli" || fail "the header is out of date right after make"
  echo 'BUILD = 9' >version.mk
  touch -d '+1 second' version.mk
  make -s QUORVEL_CLI="$cli" >/dev/null
  [ "$(differing_bytes first.asm MYAPP.asm)" -eq 1 ] || fail "BUILD = 9 changed more than one byte"
  echo 'BUILD = 1' >version.mk
  touch -d '+2 seconds' version.mk
  make -s QUORVEL_CLI="$cli" >/dev/null
  same first.asm MYAPP.asm
  # A missing companion file is made again, by the same one run.
  rm MYAPP-P01.asm
  make -s QUORVEL_CLI="$cli" MYAPP-P01.asm >/dev/null
  same MYAPP-P01.asm "$fixtures/two-pages-P01.asm"
  same first.asm MYAPP.asm
}

# The bash completion, run as bash runs it for the words of a command line, the
# last one being the word completed.
case_bash_completion() {
  local completion=$fixtures/../../res/completion/quorvel-cli
  offered() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _quorvel_cli
             printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" quorvel-cli "$@" | sort
  }
  mkdir MYDIR && touch MYAPP.asm other.asm
  [ "$(offered --pr)" = --print ] || fail "--pr offers $(offered --pr)"
  [ "$(offered --print '')" = "$(printf 'source\nsummary')" ] || fail "--print values: $(offered --print '')"
  [ "$(offered --print = su)" = summary ] || fail "--print=su offers $(offered --print = su)"
  [ "$(offered --splash '')" = "$(printf 'off\non')" ] || fail "--splash values: $(offered --splash '')"
  for option in --from -o --output; do
    [ "$(offered "$option" MY)" = "$(printf 'MYAPP.asm\nMYDIR')" ] || fail "$option MY: $(offered "$option" MY)"
  done
  [ -z "$(offered --name '')" ] || fail "--name offers $(offered --name '')"
  # Every option of --help, and nothing else.
  expect_status 0 "$cli" --help
  local listed
  listed=$(grep -oE '^ +(-[a-z], )?--[a-z-]+' "$out" | grep -oE -- '-[a-z-]+' | sort)
  [ "$(offered '')" = "$listed" ] || fail "options offered: $(offered '' | tr '\n' ' '), listed: $(echo $listed)"
}

# What quorvel-cli writes and prints is the same bytes in every language and
# number format: the header source, the jump-table include file, the page
# files, the source and summary it prints, its help and its messages.
case_any_locale() {
  local lang run
  local header=(--created 2002-04-26T10:20:30 --pages 3 --build 7 --expiration 2030-12-31
                --overuse 9 --max-hardware 3 --basecode 1.13 --jump MainMenu:1 --jump 9Up:2)
  for lang in C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8; do
    [ "$(LC_ALL=$lang locale charmap 2>/dev/null)" = UTF-8 ] ||
      fail "the locale $lang is missing (Debian: locales-all)"
    mkdir "$lang"
    (
      cd "$lang"
      export LC_ALL=$lang LANG=$lang LANGUAGE=${lang%%[_.]*}
      run() { local name=$1; shift; "$cli" "$@" >"$name.out" 2>"$name.err" || echo $? >"$name.status"; }
      run save "${header[@]}" -o MYAPP.asm
      run source "${header[@]}" --print source
      run summary "${header[@]}" --print summary
      run again --from MYAPP.asm --build 8 --print summary
      run help --help
      run refused "${header[@]}" --pages 17 -o REFUSED.asm
    )
  done
  grep -q "Lowest Basecode: 1.13" C.UTF-8/summary.out || fail "summary: $(cat C.UTF-8/summary.out)"
  [ -s C.UTF-8/save.err ] || fail "no warning about the label 9Up"
  [ -s C.UTF-8/refused.err ] || fail "no message for 17 pages"
  [ "$(ls C.UTF-8 | wc -l)" -ge 15 ] || fail "files written: $(ls C.UTF-8)"
  for lang in de_DE.UTF-8 fr_FR.UTF-8; do
    [ "$(ls "$lang")" = "$(ls C.UTF-8)" ] || fail "$lang wrote $(ls "$lang"), C.UTF-8 $(ls C.UTF-8)"
    for file in C.UTF-8/*; do same "$file" "$lang/${file#C.UTF-8/}"; done
  done
}

"case_$case_name"
echo "1 passed, 0 failed: $case_name"
