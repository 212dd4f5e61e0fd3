#!/usr/bin/env bash
# The pre-bidding's value checks at the garage's right side: the words of each
# check stay on the screen with air to its edge (the layout check fails a text
# that touches it). Then the same seeded run in a window under Xvfb must give
# the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" value_checks
seed=10
shots="prebidding check_crate check_box"

window=0
if have_window; then
  window=1
  "$bin/store-prep" "$dir/window" lessons-done
  window_game_beside window --fixed-step --seed "$seed" --script "$here/value_checks.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window"
fi

"$bin/store-prep" "$dir/store" lessons-done
game run --headless --check-layout --seed "$seed" --script "$here/value_checks.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

[ "$window" = 1 ] || exit 0
window_game_done
same_shots $shots
