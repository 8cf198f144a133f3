#!/usr/bin/env bash
# Builds the Debian package of the build folder with CPack, checks what it holds and declares, unpacks it
# into a temporary root (dpkg-deb -x, as dpkg would lay it out under /) and starts the unpacked game
# headless from another folder (run_installed.sh). The launcher entry and the AppStream metainfo must
# validate, every place that names the version must name this one, and lintian must find no error (its
# warnings are printed).
#   package_and_run.sh BUILD_DIR VERSION SCRIPT
set -euo pipefail
build=$1 version=$2 script=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb=$tmp/package/ironhowl_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb; cpack made: $(ls "$tmp/package")"

[ "$(dpkg-deb -f "$deb" Package)" = ironhowl ] || fail "the package is not called ironhowl"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the section games"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libbullet libsqlite3-0 libcurl4 libc6; do
  grep -q "$library" <<<"$depends" || fail "the dependencies name no $library: $depends"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
program=$usr/games/ironhowl
desktop=$usr/share/applications/ironhowl.desktop
metainfo=$usr/share/metainfo/com.tovrel.ironhowl.metainfo.xml
for file in "$program" "$desktop" "$metainfo" "$usr/share/icons/hicolor/256x256/apps/ironhowl.png" \
            "$usr/share/ironhowl/assets/scenes/build.json" "$usr/share/ironhowl/assets/sounds/music_menu.wav" \
            "$usr/share/man/man6/ironhowl.6.gz" "$usr/share/doc/ironhowl/copyright" \
            "$usr/share/doc/ironhowl/changelog.gz"; do
  [ -f "$file" ] || fail "not in the package: ${file#"$root"}"
done
desktop-file-validate "$desktop"
appstreamcli validate --no-net --strict "$metainfo" >"$tmp/appstream.log" ||
  { cat "$tmp/appstream.log"; fail "the metainfo does not validate"; }

# The program, the newest release of the metainfo and the newest changelog entry name the package's version.
[ "$("$program" --version)" = "Iron Howl $version" ] || fail "--version says: $("$program" --version)"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
zcat "$usr/share/doc/ironhowl/changelog.gz" | head -1 | grep -qF "ironhowl ($version)" ||
  fail "the changelog starts with: $(zcat "$usr/share/doc/ironhowl/changelog.gz" | head -1)"

"$here/run_installed.sh" "$program" "$usr/share/ironhowl/assets" "$script" "$tmp"

# lintian exits non-zero on an error; it complains of being run as root, which the CI machine is.
status=0
lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
echo "lintian on $(basename "$deb"):"
grep -v "running with root privileges" "$tmp/lintian.log" || echo "  no errors, no warnings"
[ "$status" -eq 0 ] || fail "lintian found errors in the package"
