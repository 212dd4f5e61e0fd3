#!/usr/bin/env bash
# An X-ray in a garage visit past the lessons: its confirmation, the unit's
# hidden things presented one by one and pictured, then the bidding bar back
# with the pictures kept. Every step leaves its screenshot; afterwards the
# store holds one X-ray fewer than the player had. Then the same seeded run in
# a window under Xvfb must give the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" xray
seed=10
shots="before_xray xray_confirm xray_presenting xray_pictures"

new_player first

"$bin/store-prep" "$dir/store" lessons-done
game run --headless --check-layout --seed "$seed" --script "$here/xray.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 "$here/lib/xray_check.py" "$dir" "$bin/nrbf-dump"

have_window || exit 0
"$bin/store-prep" "$dir/window" lessons-done
window_game window --fixed-step --seed "$seed" --script "$here/xray.txt" --screenshot-dir "$out-window" \
  --data-dir "$dir/window"
same_shots $shots
