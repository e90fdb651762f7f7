#!/bin/bash
# hostile_cli.sh BINARY CONTENT_DIR: the game's command line against special and endless files,
# outputs that cannot be written and files that are not the game's own. Each case must end (no
# hang, within its timeout) with its exit code and say why, naming the file: on standard error,
# or (a headless run keeps its log) in what the console's `log` answers.
bin=$1
content=$(realpath "$2")  # the copies below link to it from elsewhere
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# check NAME CODE PATTERN STDIN COMMAND...: passes when COMMAND, reading STDIN, exits with CODE
# and what it printed matches PATTERN (grep -E).
check() {
  local name=$1 code=$2 pattern=$3 input=$4
  shift 4
  local err got
  err=$(timeout 120 "$@" <"$input" 2>&1)
  got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL $name: exit $got, expected $code; stderr: ${err:0:600}"
    failures=$((failures + 1))
  elif ! printf '%s\n' "$err" | grep -Eq -- "$pattern"; then
    echo "FAIL $name: stderr does not match '$pattern': ${err:0:600}"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

run=("$bin" --headless --memory-prefs --scene "")
printf 'frames 2\n' >"$tmp/two.tw"
printf 'frames 2\nlog\n' >"$tmp/log.tw"
mkfifo "$tmp/fifo"
ln -s /dev/zero "$tmp/zero"
truncate -s 17M "$tmp/big.tw"

# Special and endless input: refused by name, exit 2.
check "script /dev/zero" 2 "script /dev/zero: is not a regular file \(it is a character device\)" /dev/null "${run[@]}" --script /dev/zero
check "script FIFO" 2 "fifo: is not a regular file \(it is a FIFO\)" /dev/null "${run[@]}" --script "$tmp/fifo"
check "script link to /dev/zero" 2 "zero: is not a regular file" /dev/null "${run[@]}" --script "$tmp/zero"
check "script of 17 MB" 2 "big.tw: larger than 16 MB, too large for a console script" /dev/null "${run[@]}" --script "$tmp/big.tw"
check "console from /dev/zero" 2 "<stdin>:1: line longer than 65536 bytes" /dev/zero "${run[@]}" --console
check "replay /dev/zero" 2 "recording /dev/zero: is not a regular file" /dev/null "$bin" --replay /dev/zero
check "replay FIFO" 2 "fifo: is not a regular file \(it is a FIFO\)" /dev/null "$bin" --replay "$tmp/fifo"

# A content folder with one file replaced by a FIFO or a link to /dev/zero: the game starts, and
# says which file it could not use.
plant() {  # RELATIVE KIND: a copy of the content folder (links) with RELATIVE replaced
  rm -rf "$tmp/content"
  mkdir -p "$tmp/content"
  for e in "$content"/*; do ln -s "$e" "$tmp/content/"; done
  local dir=${1%/*}
  if [ "$dir" != "$1" ]; then
    rm "$tmp/content/$dir"
    mkdir "$tmp/content/$dir"
    for e in "$content/$dir"/*; do ln -s "$e" "$tmp/content/$dir/"; done
  fi
  rm -f "$tmp/content/$1"
  if [ "$2" = fifo ]; then mkfifo "$tmp/content/$1"; else ln -s /dev/zero "$tmp/content/$1"; fi
}
for planted in lang/en-GB.json device/links.json ads/network.json layers.json; do
  for kind in fifo zero; do
    plant "$planted" "$kind"
    check "content $planted as $kind" 0 "$planted: is not a regular file" /dev/null \
      "$bin" --headless --memory-prefs --content "$tmp/content" --scene "" --script "$tmp/log.tw"
  done
done
plant scenes/Main.navmesh fifo
check "content scenes/Main.navmesh as fifo" 0 "Main.navmesh is not a regular file" /dev/null \
  "$bin" --headless --memory-prefs --content "$tmp/content" --scene Main --script "$tmp/log.tw"

# Outputs that cannot be written: an error naming the output, exit 2.
check "record to /dev/full" 2 "--record /dev/full: could not be written" /dev/null "${run[@]}" --script "$tmp/two.tw" --record /dev/full
check "frame report to /dev/full" 2 "frame report '/dev/full' could not be written" /dev/null "${run[@]}" --script "$tmp/two.tw" --frame-report /dev/full
check "hashes to /dev/full" 2 "--hash-out /dev/full: could not be written" /dev/null "${run[@]}" --script "$tmp/two.tw" --hash-every 1 --hash-out /dev/full
check "frame report in a missing folder" 2 "--frame-report $tmp/missing/report.csv: no folder" /dev/null "${run[@]}" --script "$tmp/two.tw" --frame-report "$tmp/missing/report.csv"
check "record in a missing folder" 2 "--record $tmp/missing/run.twr: no folder" /dev/null "${run[@]}" --script "$tmp/two.tw" --record "$tmp/missing/run.twr"

# A file that is not the game's own output is not replaced without --overwrite.
printf 'my notes\n' >"$tmp/notes.txt"
for option in --record --frame-report --hash-out; do
  check "$option over a foreign file" 2 "$option $tmp/notes.txt: refusing to replace a file that is not" /dev/null \
    "${run[@]}" --script "$tmp/two.tw" --hash-every 1 "$option" "$tmp/notes.txt"
done
if [ "$(cat "$tmp/notes.txt")" != "my notes" ]; then echo "FAIL the foreign file was changed"; failures=$((failures + 1)); fi
check "record over a foreign file with --overwrite" 0 "" /dev/null "${run[@]}" --script "$tmp/two.tw" --record "$tmp/notes.txt" --overwrite
check "record over its own recording" 0 "" /dev/null "${run[@]}" --script "$tmp/two.tw" --record "$tmp/notes.txt"
check "frame report over its own report" 0 "" /dev/null "${run[@]}" --script "$tmp/two.tw" --frame-report "$tmp/report.csv"
check "frame report over its own report again" 0 "" /dev/null "${run[@]}" --script "$tmp/two.tw" --frame-report "$tmp/report.csv"

# An empty --content is not "the default content".
check "empty --content" 2 "--content needs a directory" /dev/null "${run[@]}" --content "" --script "$tmp/two.tw"

if [ "$failures" -ne 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "all cases passed"
