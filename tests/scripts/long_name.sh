#!/usr/bin/env bash
# A 16-character name in the seat and on the result screen: one line that fits
# its box (the layout check fails a text that runs out of its box or breaks a
# word), headless and, where there is a display, in a window with the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" long_name
seed=4
game run --headless --check-layout --seed "$seed" --script "$here/long_name.txt" --screenshot-dir "$out" \
  --data-dir "$dir/save"
expect_shots "$out" bidding result
python3 - "$dir/save" "$bin/nrbf-dump" <<'PY'
import sys
from store import slot
player = slot(sys.argv[1], "PlayerData", sys.argv[2])
if player["PlayerName"] != "Maximilian Stone":
    sys.exit("the typed name was not kept: %r" % player["PlayerName"])
PY

have_window || exit 0
window_game window --fixed-step --check-layout --seed "$seed" --script "$here/long_name.txt" \
  --screenshot-dir "$out-window" --data-dir "$dir/window"
same_shots bidding result
echo "a 16-character name fits its seat and its result row"
