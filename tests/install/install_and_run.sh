#!/usr/bin/env bash
# Installs the built game into a temporary prefix and starts the installed program headless from another
# folder, with no asset folder named in the environment: it must find its assets (the generated sounds
# among them) relative to itself and play the script. The launcher entry and the icon must be installed
# and valid.
#   install_and_run.sh BUILD_DIR SCRIPT
set -euo pipefail
build=$1 script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop=$prefix/share/applications/ironhowl.desktop
icon=$prefix/share/icons/hicolor/256x256/apps/ironhowl.png
for file in "$prefix/bin/ironhowl" "$desktop" "$icon" "$prefix/share/ironhowl/assets/scenes/build.json" \
            "$prefix/share/ironhowl/assets/sounds/music_menu.wav"; do
  [ -e "$file" ] || { echo "not installed: $file"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "the icon is no PNG"; exit 1; }

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
env -u IRONHOWL_ASSETS "$prefix/bin/ironhowl" --headless --data-dir "$tmp/data" --input "$script"
log=$tmp/data/ironhowl.log
grep -q "Assets from $prefix/share/ironhowl/assets (the installation)" "$log" ||
  { echo "the installed game did not use its own assets:"; cat "$log"; exit 1; }
if grep -E "not found|cannot load" "$log"; then
  echo "the installed game misses assets"
  exit 1
fi
