#!/usr/bin/env bash
# Starts an installed game headless from a folder of its own, with no asset folder named in the
# environment, and plays the script: the game must find its assets (the generated sounds among them)
# relative to itself, and miss none of them.
#   run_installed.sh PROGRAM ASSET_DIR SCRIPT WORK_DIR
set -euo pipefail
program=$1 assets=$2 script=$3 work=$4

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u IRONHOWL_ASSETS "$program" --headless --data-dir "$work/data" --input "$script"
log=$work/data/ironhowl.log
grep -q "Assets from $assets (the installation)" "$log" ||
  { echo "the installed game did not use its own assets:"; cat "$log"; exit 1; }
if grep -E "not found|cannot load" "$log"; then
  echo "the installed game misses assets"
  exit 1
fi
