#!/usr/bin/env bash
# Plays two scripted runs one after the other on the same fresh data folder, as a player who quits and
# starts the game again; fails when a scripted step of either run fails.
#   two_runs.sh GAME FIRST_SCRIPT SECOND_SCRIPT OUTDIR [extra game options...]
set -euo pipefail
game=$1 first=$2 second=$3 out=$4
shift 4
source "$(dirname "$0")/small_window.sh" "$@"
rm -rf "$out"
mkdir -p "$out/data"
cd "$out"
"$game" --offscreen "${window[@]}" --seed 7 --data-dir "$out/data" --input "$first" "$@"
"$game" --offscreen "${window[@]}" --seed 7 --data-dir "$out/data" --input "$second" "$@"
