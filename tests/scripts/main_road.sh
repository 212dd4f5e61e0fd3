#!/usr/bin/env bash
# The whole main road: menu, city, a garage visit, the result screen and back.
# Headless first: every screen leaves its screenshot, the store decodes and
# holds what the visit paid. Then the same seeded run in a window under Xvfb
# must give the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" main_road
seed=10
shots="menu city garage bidding collecting unboxing unit_value spin_offer spin_won spin_second_offer burst result levelup findings city_after facility"

# The game's data with a first level that one visit's profit completes.
own_data
python3 "$here/lib/counters.py" "$dir/data/counters/Counters.json" FirstLevelCompletionPoints=100

# What a new player starts with, to compare the store against.
new_player first

game run --headless --check-layout --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 "$here/lib/main_road_check.py" "$dir" "$bin/nrbf-dump"

# The window backend under Xvfb, same seed, fixed frames: the same screens.
have_window || exit 0
window_game window --fixed-step --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out-window" \
  --data-dir "$dir/window"
same_shots $shots
