#!/usr/bin/env bash
# The level-up reward for three rewarded ads, played through in the real game:
# the ads panel counts down, the reward is paid whole once, later level-ups of
# the same visit pay their half on closing.
source "$(dirname "$0")/lib/common.sh" "$1" level_up_ads
own_data
python3 - "$dir/data/counters/Counters.json" <<'PY'
import json, sys
counters = json.load(open(sys.argv[1]))
counters["FirstLevelCompletionPoints"] = 100
counters["LevelUpReward"]["NeedToWatchAd"] = 3
json.dump(counters, open(sys.argv[1], "w"), indent=1)
PY
new_player first
game run --headless --check-layout --seed 10 --script "$here/level_up_ads.txt" --screenshot-dir "$out" --data-dir "$dir/store"
expect_shots "$out" levelup_offer ad_playing ads_panel_two_left ads_panel_one_left levelup_paid
cmp -s "$out/ads_panel_two_left.png" "$out/ads_panel_one_left.png" && { echo "the ads panel did not count down"; exit 1; }

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, sys
from store import slot
dir, dump = sys.argv[1], sys.argv[2]
def player(store):
    return slot(store, "PlayerData", dump)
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
