#!/usr/bin/env bash
# The game in a real X11 window, with Xvfb standing in for the desktop's X server: the scripted chain
# plays once in the window and once with the offscreen driver, with the same seed and frame time, and at
# the pause a picture of the window taken through the X server (ImageMagick's import) must show the
# screen the offscreen run drew. Skipped (ctest's code 77) only where Xvfb cannot start.
#   real_window_run.sh GAME SCRIPT OUTDIR
set -euo pipefail
game=$1 script=$2 out=$3
shot=paused.png                          # the script's shot at the pause
options=(--window 640x360 --seed 7 --dt 0.05 --offline)
most_differing=$((640 * 360 / 100))      # pixels more than 10% apart: at most 1% of the picture
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$out"
mkdir -p "$out/offscreen" "$out/window"
(cd "$out/offscreen" && env -u DISPLAY "$game" --offscreen "${options[@]}" --data-dir data --input "$script" \
  >log.txt 2>&1) || { cat "$out/offscreen/log.txt"; fail "the offscreen run failed"; }

command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb cannot start: it is not installed (Debian package xvfb)"; exit 77; }
game_pid=
cleanup() {
  [ -n "$game_pid" ] && { kill -CONT "$game_pid"; kill "$game_pid"; } 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null || true
}
# Xvfb picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$out/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null && break
  sleep 0.1
done
[ -s "$out/display" ] || { echo "SKIPPED: Xvfb cannot start:"; cat "$out/xvfb.log"; exit 77; }
export DISPLAY=:$(cat "$out/display")

cd "$out/window"
SDL_VIDEODRIVER=x11 "$game" "${options[@]}" --data-dir data --input "$script" >log.txt 2>&1 &
game_pid=$!
for _ in $(seq 1200); do
  [ -f "$shot" ] || ! kill -0 "$game_pid" 2>/dev/null && break
  sleep 0.1
done
[ -f "$shot" ] || { cat log.txt; fail "the window run never reached the pause"; }
# Held still while the X server's copy of the window is read.
kill -STOP "$game_pid"
window=$(xwininfo -name "Iron Howl" | awk '/Window id:/ { print $4 }')
[ -n "$window" ] || fail "the X server has no window called Iron Howl"
xwininfo -id "$window" | grep -q "Width: 640" || fail "the window is not 640 pixels wide"
timeout 60 import -window "$window" "x11-$shot"
kill -CONT "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { cat log.txt; fail "the window run ended with code $status"; }

differing=$(compare -metric AE -fuzz 10% "x11-$shot" "$out/offscreen/$shot" "difference-$shot" 2>&1 || true)
[[ "$differing" =~ ^[0-9]+$ ]] || fail "the pictures cannot be compared: $differing"
echo "The window as the X server shows it and the offscreen picture differ in $differing pixels"
[ "$differing" -le "$most_differing" ] || fail "more than $most_differing pixels differ: see $out/window"
