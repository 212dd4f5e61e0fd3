#!/usr/bin/env bash
# The level-up reward for three rewarded ads, played through in the real game:
# the ads panel counts down, the reward is paid whole once, later level-ups of
# the same visit pay their half on closing.
source "$(dirname "$0")/lib/common.sh" "$1" level_up_ads
own_data
python3 "$here/lib/counters.py" "$dir/data/counters/Counters.json" FirstLevelCompletionPoints=100 \
  LevelUpReward.NeedToWatchAd=3
new_player first
game run --headless --check-layout --seed 10 --script "$here/level_up_ads.txt" --screenshot-dir "$out" --data-dir "$dir/store"
expect_shots "$out" levelup_offer ad_playing ads_panel_two_left ads_panel_one_left levelup_paid
cmp -s "$out/ads_panel_two_left.png" "$out/ads_panel_one_left.png" && { echo "the ads panel did not count down"; exit 1; }

python3 "$here/lib/level_up_ads_check.py" "$dir" "$bin/nrbf-dump"
