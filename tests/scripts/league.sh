#!/usr/bin/env bash
# The league seen by a player at the third city whose first league has just
# ended: the results page with its prize, the claim, the standings of the
# off-season. Headless, then in a window under Xvfb; the store afterwards holds
# the prize and the off-season's state.
source "$(dirname "$0")/lib/common.sh" "$1" league
shots="city_league league_results league_standings"

# A store at City_03 whose league has ended with a score of 9000.
new_player first
python3 - "$dir/first/preferences.json" <<'PY'
import base64, json, struct, sys
path = sys.argv[1]
store = json.load(open(path))
pattern = b"\x07value__\x00\x08"
def patch(slot, occurrence, values):
    stream = bytearray(base64.b64decode(store[slot]))
    at = -1
    for _ in range(occurrence):
        at = stream.index(pattern, at + 1)
    at += len(pattern) + 4
    for fmt, value in values:
        size = struct.calcsize(fmt)
        stream[at:at + size] = struct.pack(fmt, value)
        at += size
    store[slot] = base64.b64encode(bytes(stream)).decode()
patch("CityData", 1, [("<i", 2)])                                # City_03
patch("leagueData", 2, [("<i", 3), ("<i", 9000), ("<?", False)])  # FirstTimeFinished, 9000, off-season
json.dump(store, open(path, "w"))
PY
cp -r "$dir/first" "$dir/store"
cp -r "$dir/first" "$dir/window"

game run --headless --check-layout --seed 4 --script "$here/league.txt" --screenshot-dir "$out" --data-dir "$dir/store"
expect_shots "$out" $shots

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import sys
import store
dir, dump = sys.argv[1], sys.argv[2]
def slot(folder, name):
    return store.slot(folder, name, dump)
before, after = slot(dir + "/first", "PlayerData"), slot(dir + "/store", "PlayerData")
league = slot(dir + "/store", "leagueData")
errors = []
if league["leagueState"] != 4:
    errors.append("league state %s after the claim, expected the off-season (4)" % league["leagueState"])
if after["MoneyCount"] <= before["MoneyCount"]:
    errors.append("no prize money: %d before, %d after" % (before["MoneyCount"], after["MoneyCount"]))
if errors:
    sys.exit("; ".join(errors))
print("the league's prize paid (+%d) and its off-season saved" % (after["MoneyCount"] - before["MoneyCount"]))
PY

have_window || exit 0
window_game window --fixed-step --seed 4 --script "$here/league.txt" --screenshot-dir "$out-window" --data-dir "$dir/window"
expect_shots "$out-window" $shots
echo "the window run shows the same pages"
