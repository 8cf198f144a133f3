#!/usr/bin/env bash
# Where the game keeps its files and what its log shows: saved data, cache and log each in their XDG folder
# (and an earlier build's log moved over), the game's own debug texts in the log file but on the terminal
# only with --log-level debug, and a balance that cannot be read kept aside before the run goes on.
#   data_and_log.sh GAME WORKDIR
set -uo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export XDG_DATA_HOME=$work/share XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
mkdir -p share/ironhowl && echo "a line of an earlier build" >share/ironhowl/ironhowl.log
terminal=$("$game" --headless --frames 3 --scene MainScene 2>&1) || fail "the first run failed: $terminal"
log=state/ironhowl/ironhowl.log
[ -f share/ironhowl/ironhowl.db ] || fail "no store in XDG_DATA_HOME"
[ -f cache/ironhowl/navmesh/MainScene.navmesh ] || fail "no navigation mesh in XDG_CACHE_HOME"
[ -f "$log" ] || fail "no log in XDG_STATE_HOME"
[ -e share/ironhowl/ironhowl.log ] && fail "the earlier build's log stayed in the saved-data folder"
grep -q "^a line of an earlier build$" "$log" || fail "the earlier build's log was not moved"
[ "$(stat -c %a "$log")" = 600 ] || fail "the log is not owner-only"
# MyGameManager writes the tutorial flag ("0") when the level starts: one of the game's debug texts.
grep -qE '^[0-9-]+ [0-9:.]+ \[debug\] 0$' "$log" || fail "the debug text is not in the log file"
grep -qx 0 <<<"$terminal" && fail "the debug text reached the terminal by default"
"$game" --headless --frames 3 --scene MainScene --log-level debug >debug.out 2>&1 || fail "the second run failed"
grep -q "Navigation mesh loaded from the cache" debug.out || fail "the second run did not use the cache"
grep -qx 0 debug.out || fail "--log-level debug does not show the debug text"

# A score stored as text: kept aside before anything is paid over it, said on the terminal.
python3 - share/ironhowl/ironhowl.db <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO settings (key, value) VALUES ('TotalScore', 'lots') "
           "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
db.commit()
PY
terminal=$("$game" --headless --frames 3 --scene Menu 2>&1)
grep -q 'warning: The balance "TotalScore" holds '"'lots'" <<<"$terminal" || fail "no warning: $terminal"
kept=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
  \"SELECT value FROM settings WHERE key LIKE 'TotalScore.unreadable-%'\").fetchone())" share/ironhowl/ironhowl.db)
[ "$kept" = "('lots',)" ] || fail "the unreadable score was not kept aside: $kept"

echo "$failures failed"
[ "$failures" -eq 0 ]
