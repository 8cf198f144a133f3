#!/usr/bin/env bash
# Runs the same scripted run twice with the same seed and frame time and compares the last frames drawn:
# a run is a function of its seed, frame time and input.
#   same_run_twice.sh GAME SCRIPT OUTDIR [extra game options...]
set -euo pipefail
game=$1 script=$2 out=$3
shift 3
source "$(dirname "$0")/small_window.sh" "$@"
rm -rf "$out"
mkdir -p "$out"
for run in first second; do
  "$game" "${window[@]}" --seed 42 --data-dir "$out/$run-data" --input "$script" --screenshot "$out/$run.png" "$@"
done
cmp "$out/first.png" "$out/second.png"
