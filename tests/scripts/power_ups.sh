#!/usr/bin/env bash
# A garage visit past the lessons with the power-ups: the free power-up offer
# and its claim, an appraisal and a kick-out through their confirmation
# panels. Every panel leaves its screenshot; afterwards the store holds one
# appraisal and one kick-out fewer than a new player has, plus the one power-up
# the offer drew. Then the same seeded run in a window under Xvfb must give
# the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" power_ups
seed=10
shots="free_offer free_claim bidding appraisal_confirm appraisal_value kickout_confirm kicked_out after_kickout"

# What a new player starts with, to compare the store against.
new_player first

# The window backend under Xvfb runs the same seeded script beside the headless run.
window=0
if have_window; then
  window=1
  "$bin/store-prep" "$dir/window" lessons-done
  window_game_beside window --fixed-step --seed "$seed" --script "$here/power_ups.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window"
fi

"$bin/store-prep" "$dir/store" lessons-done
game run --headless --check-layout --seed "$seed" --script "$here/power_ups.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 "$here/lib/power_ups_check.py" "$dir" "$bin/nrbf-dump"

# The window run, same seed, fixed frames: the same screens.
[ "$window" = 1 ] || exit 0
window_game_done
same_shots $shots
