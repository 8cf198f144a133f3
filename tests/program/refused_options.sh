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
refused "--ad-network: 'NoNetwork.Fill=1': unknown network 'NoNetwork' (AdMob, AudienceNetwork," \
  --data-dir "$data" --ad-network NoNetwork.Fill=1
refused "--ad-network: 'AdMob.Fail=sometimes': Fail takes all, or interstitial, rewarded and native" \
  --data-dir "$data" --ad-network AdMob.Fail=sometimes
refused "--ad-network: 'AdMob.Fill=1.5': Fill takes a share from 0 to 1" \
  --data-dir "$data" --ad-network AdMob.Fill=1.5
refused "--ad-network: 'UnityAds.Latency=-2': Latency takes a number of seconds from 0 up" \
  --data-dir "$data" --ad-network UnityAds.Latency=-2
refused "--level: the level must be a whole number from 1 to the last level of the game, not '0'" \
  --data-dir "$data" --level 0
refused "not 'two'" --data-dir "$data" --level two
refused "--shadow-size: the shadow map size must be 256, 512, 1024, 2048 or 4096, not '300'" \
  --data-dir "$data" --shadow-size 300
refused "not '8192'" --data-dir "$data" --shadow-size 8192
refused "--ads-base-url: the address must be an http:// or https:// address with a host, not 'file:///etc'" \
  --data-dir "$data" --ads-base-url file:///etc
refused "not 'https://'" --data-dir "$data" --ads-base-url https://
refused "--log-level: the level is debug, info, warning, error or off, not 'loud'" --data-dir "$data" --log-level loud
# An input script is a regular file of a sane size: a device is not read until memory runs out, and a FIFO
# does not block the start.
refused "--input: /dev/zero: the input script is not a regular file (it is a device)" --data-dir "$data" \
  --input /dev/zero
fifo=$(mktemp -u) && mkfifo "$fifo"
refused "the input script is not a regular file (it is a FIFO)" --data-dir "$data" --input "$fifo"
rm -f "$fifo"
[ -e "$data" ] && { echo "FAIL: a refused option made $data"; failures=$((failures + 1)); }

# A level beyond the level table is refused once the table is known.
refused "--level: there is no level 11; the levels are 1 to 10" --data-dir "$data" --level 11
refused "there is no level 999999" --data-dir "$data" --level 999999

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
