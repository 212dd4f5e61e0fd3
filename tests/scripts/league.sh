#!/usr/bin/env bash
# The league seen by a player at the third city whose first league has just
# ended: the results page with its prize, the claim, the standings of the
# off-season. Headless, then in a window under Xvfb; the store afterwards holds
# the prize and the off-season's state.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out="$bin/test-output/league"
rm -rf "$out" "$out-window"
shots="city_league league_results league_standings"

# A store at City_03 whose league has ended with a score of 9000.
"$bin/storage-game" --headless --frames 2 --data-dir "$dir/first" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }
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

"$bin/storage-game" --headless --check-layout --seed 4 --script "$here/league.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in $shots; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, subprocess, sys
dir, dump = sys.argv[1], sys.argv[2]
def slot(store, name):
    prefs = json.load(open(store + "/preferences.json"))
    return json.loads(subprocess.run([dump], input=prefs[name], capture_output=True, text=True, check=True).stdout)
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

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: the window run is skipped"
  exit 0
fi
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" \
  "$bin/storage-game" --fixed-step --seed 4 --script "$here/league.txt" --screenshot-dir "$out-window" \
  --data-dir "$dir/window" >"$dir/window.log" 2>&1 || { cat "$dir/window.log"; exit 1; }
grep -q "running headless" "$dir/window.log" && { echo "the window run found no display"; cat "$dir/window.log"; exit 1; }
for shot in $shots; do
  [ -s "$out-window/$shot.png" ] || { echo "the window run left no $shot"; exit 1; }
done
echo "the window run shows the same pages"
