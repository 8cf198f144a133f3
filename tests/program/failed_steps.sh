#!/usr/bin/env bash
# Steps that did not happen fail the run (exit code 2): a screenshot that cannot be written (from
# --screenshot or a script's `shot`), and an `expect` or `shot` line past the run's end. A screenshot is
# never written through a FIFO or a link at its name. And a run that wants a window on a machine without
# a display says so and ends.
#   failed_steps.sh GAME WORKDIR
set -uo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cd "$work"
failures=0

ends() {  # ends EXIT_CODE EXPECTED_TEXT COMMAND...
  local want=$1 expected=$2
  shift 2
  local output code
  output=$(timeout 60 "$@" 2>&1)
  code=$?
  if [ "$code" -ne "$want" ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL: $* gave exit code $code and: $output"
    failures=$((failures + 1))
  fi
}
run=("$game" --data-dir "$work/data" --scene Sample)

ends 2 "Screenshot $work/no/such/folder/shot.png not written" "${run[@]}" --screenshot "$work/no/such/folder/shot.png" --frames 2
mkfifo fifo.png
ln -s "$work/target" link.png && echo "not a picture" >target
ends 2 "is a FIFO, not a regular file; it is left as it is" "${run[@]}" --screenshot fifo.png --frames 2
ends 2 "is a link, not a regular file; it is left as it is" "${run[@]}" --screenshot link.png --frames 2
[ -p fifo.png ] && [ -L link.png ] && [ "$(cat target)" = "not a picture" ] ||
  { echo "FAIL: a screenshot replaced or wrote through what stood at its name"; failures=$((failures + 1)); }
ends 0 "Screenshot written: $work/shot.png" "${run[@]}" --screenshot "$work/shot.png" --frames 2

printf '1 shot %s\n' "$work/no/such/folder/scripted.png" >shot.input
ends 2 "scripted.png not written" "${run[@]}" --offscreen --frames 3 --input shot.input
printf '1 expect log Assets from\n500 expect log Assets from\n600 shot late.png\n' >late.input
ends 2 "late.input:2 (frame 500): never reached: the run ended at frame 9" "${run[@]}" --headless --frames 10 --input late.input
ends 2 "late.input:3 (frame 600): never reached" "${run[@]}" --headless --frames 10 --input late.input
printf '1 expect log Assets from\n' >early.input
ends 0 "" "${run[@]}" --headless --frames 10 --input early.input

ends 1 "no display found" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/data" \
  --scene Sample --frames 2

echo "$failures failed"
[ "$failures" -eq 0 ]
