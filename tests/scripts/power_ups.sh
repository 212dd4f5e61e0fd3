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

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import re, sys
from store import slot
dir, dump = sys.argv[1], sys.argv[2]

def player(store):
    return slot(store, "PlayerData", dump)

first, after = player(dir + "/first"), player(dir + "/store")
log = open(dir + "/run.log").read()
drawn = re.findall(r"Free power-up drawn: (\w+)", log)
if len(drawn) != 1:
    sys.exit("the free offer drew %d power-ups instead of one:\n%s" % (len(drawn), log))
spent = {"Apprisal": 1, "Xray": 0, "Kickof": 1}
errors = []
for kind in ["Apprisal", "Xray", "Kickof"]:
    field = "Powerup%sCount" % kind
    want = first[field] - spent[kind] + (1 if drawn[0] == kind else 0)
    if after[field] != want:
        errors.append("%s %d, expected %d" % (field, after[field], want))
if errors:
    sys.exit("the store does not hold the power-ups used: " + "; ".join(errors) + "\n" + log)
print("one appraisal and one kick-out spent, one %s won: the store holds it" % drawn[0])
PY

# The window run, same seed, fixed frames: the same screens.
[ "$window" = 1 ] || exit 0
window_game_done
same_shots $shots
