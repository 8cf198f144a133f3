#!/usr/bin/env bash
# Plays a scripted run of the game on a fresh data folder (holding a copy of $IH_SAVED_DATA when that
# names a folder); the run fails when a scripted step fails.
#   run_script.sh GAME SCRIPT OUTDIR [extra game options...]
set -euo pipefail
game=$1 script=$2 out=$3
shift 3
source "$(dirname "$0")/small_window.sh" "$@"
rm -rf "$out"
mkdir -p "$out/data"
if [ -n "${IH_SAVED_DATA:-}" ]; then cp -R "$IH_SAVED_DATA/." "$out/data/"; fi
cd "$out"
exec "$game" --offscreen "${window[@]}" --seed 7 --data-dir "$out/data" --input "$script" "$@"
