#!/usr/bin/env bash
# Plays a scripted run of the game on a fresh data folder; the run fails when a scripted step fails.
#   run_script.sh GAME SCRIPT OUTDIR [extra game options...]
set -euo pipefail
game=$1 script=$2 out=$3
shift 3
rm -rf "$out"
mkdir -p "$out"
cd "$out"
exec "$game" --offscreen --seed 7 --data-dir "$out/data" --input "$script" "$@"
