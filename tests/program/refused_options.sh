#!/usr/bin/env bash
# Runs the game with each refused option and checks the exit code (2) and the message; then once with
# good options, which must run.
#   refused_options.sh GAME DATADIR
set -uo pipefail
game=$1 data=$2
rm -rf "$data"
failures=0

ends() {  # ends EXIT_CODE EXPECTED_TEXT OPTIONS...
  local want=$1 expected=$2
  shift 2
  local output code
  output=$("$game" --headless --frames 1 "$@" 2>&1)
  code=$?
  if [ "$code" -ne "$want" ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL: $* gave exit code $code and: $output"
    failures=$((failures + 1))
  fi
}
refused() { ends 2 "$@"; }

refused "--dt: the frame time must be a number of seconds above 0, not 'nan'" --data-dir "$data" --dt nan
refused "not 'inf'" --data-dir "$data" --dt inf
refused "not '0'" --data-dir "$data" --dt 0
refused "--frames: the number of frames must be a whole number from 0 to 2147483647, not '-1'" \
  --data-dir "$data" --frames -1
refused "not '99999999999'" --data-dir "$data" --frames 99999999999
refused "--seed: the seed must be a whole number from 0 to 18446744073709551615, not '-1'" \
  --data-dir "$data" --seed -1
refused "not '18446744073709551616'" --data-dir "$data" --seed 18446744073709551616
refused "--data-dir: an empty folder name is not a folder" --data-dir ""
refused "--resolution-scale: the resolution scale must be 0 (automatic) or a share from 0.25 to 1, not '0.1'" \
  --data-dir "$data" --resolution-scale 0.1
refused "not '1.5'" --data-dir "$data" --resolution-scale 1.5
refused "not expected: --no-such-option" --data-dir "$data" --no-such-option
[ -e "$data" ] && { echo "FAIL: a refused option made $data"; failures=$((failures + 1)); }

# A scene name from the command line stays inside the scenes folder (the run cannot start: exit code 1).
ends 1 "Scene '../scenes/Menu' is not a scene name" --data-dir "$data" --scene ../scenes/Menu
ends 1 "Scene '/etc/passwd' is not a scene name" --data-dir "$data" --scene /etc/passwd

if ! "$game" --headless --frames 2 --data-dir "$data" --dt 0.02 --seed 18446744073709551615 --scene Sample \
  --resolution-scale 0.75 \
  >/dev/null 2>&1; then
  echo "FAIL: a run with good options failed"
  failures=$((failures + 1))
fi
echo "$failures failed"
[ "$failures" -eq 0 ]
