#!/usr/bin/env bash
# Installs the built game into a temporary prefix and starts the installed program headless from another
# folder (run_installed.sh). The launcher entry and the icon must be installed and valid.
#   install_and_run.sh BUILD_DIR SCRIPT
set -euo pipefail
build=$1 script=$2
here=$(cd "$(dirname "$0")" && pwd)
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
desktop-file-validate "$desktop"
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "the icon is no PNG"; exit 1; }

"$here/run_installed.sh" "$prefix/bin/ironhowl" "$prefix/share/ironhowl/assets" "$script" "$tmp"
