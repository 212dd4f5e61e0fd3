#!/usr/bin/env bash
# The level-up reward for three rewarded ads, played through in the real game:
# the ads panel counts down, the reward is paid whole once, later level-ups of
# the same visit pay their half on closing.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out="$bin/test-output/level_up_ads"
rm -rf "$out"
cp -r "$here/../../data" "$dir/data"
python3 - "$dir/data/counters/Counters.json" <<'PY'
import json, sys
counters = json.load(open(sys.argv[1]))
counters["FirstLevelCompletionPoints"] = 100
counters["LevelUpReward"]["NeedToWatchAd"] = 3
json.dump(counters, open(sys.argv[1], "w"), indent=1)
PY
export STORAGE_DATA_DIR="$dir/data"
"$bin/storage-game" --headless --frames 2 --data-dir "$dir/first" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }
"$bin/storage-game" --headless --check-layout --seed 10 --script "$here/level_up_ads.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in levelup_offer ad_playing ads_panel_two_left ads_panel_one_left levelup_paid; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
cmp -s "$out/ads_panel_two_left.png" "$out/ads_panel_one_left.png" && { echo "the ads panel did not count down"; exit 1; }

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, subprocess, sys
dir, dump = sys.argv[1], sys.argv[2]
def player(store):
    prefs = json.load(open(store + "/preferences.json"))
    run = subprocess.run([dump], input=prefs["PlayerData"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("PlayerData does not decode: " + run.stderr.strip())
    return json.loads(run.stdout)
p0, p1 = player(dir + "/first"), player(dir + "/store")
reward = json.load(open(dir + "/data/counters/Counters.json"))["LevelUpReward"]["howMuchGet"]
levels = p1["PlayerLevel"] - p0["PlayerLevel"]
if levels < 1:
    sys.exit("no level-up")
expected = p0["DimondsCount"] + reward + (levels - 1) * (reward // 2)
if p1["DimondsCount"] != expected:
    sys.exit("diamonds %d after %d level-ups with the first bought by ads, expected %d" % (p1["DimondsCount"], levels, expected))
print("the level-up reward was paid whole once after three ads (%d level-ups)" % levels)
PY
