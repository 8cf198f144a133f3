#!/usr/bin/env bash
# Plays a scripted run on a fresh data folder in which the player has already agreed to the privacy notice
# (a first short run on the menu), as ads show only after that. The extra options go to the scripted run;
# with --headless among them it runs without drawing, else offscreen (for its `shot` lines).
#   agreed_run.sh GAME AGREE_SCRIPT SCRIPT OUTDIR [extra game options...]
set -euo pipefail
game=$1 agree=$2 script=$3 out=$4
shift 4
source "$(dirname "$0")/small_window.sh" "$@"
rm -rf "$out"
mkdir -p "$out/data"
cd "$out"
"$game" --headless --seed 7 --data-dir "$out/data" --input "$agree"
presentation=--offscreen
for option in "$@"; do
  if [ "$option" = --headless ]; then presentation=; fi
done
exec "$game" $presentation "${window[@]}" --seed 7 --data-dir "$out/data" --input "$script" "$@"
