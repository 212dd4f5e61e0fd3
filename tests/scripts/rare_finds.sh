#!/usr/bin/env bash
# A garage visit whose haul holds a special item and completes a collection:
# the data's first level offers one unit that carries both, and the store
# holds every member of the first city's collection but the teddy bear as
# found. After the findings the special find's panel shows, then the
# collection's with its reward and Claim; the store then holds both items as
# found and the money the visit and the reward paid. The same run in a window
# under Xvfb must give the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" rare_finds
seed=10
shots="findings rare_find collection_claim city_after"
special=300         # the manhole cover
found="200 201 202" # the bunny, the dinosaur and the horse
missing=203         # the teddy bear

own_data
python3 - "$dir/data" <<'PY'
import json, sys
data = sys.argv[1]
levels = json.load(open(data + "/city/Levels.json"))
first = next(l for l in levels if l["id"] == "City_01_Level_01")
first.update(StorageUnitsCount=1, CollectionItemProbability=100, SpecialItemProbability=100)
json.dump(levels, open(data + "/city/Levels.json", "w"), indent=1)
groups = json.load(open(data + "/ItemGroups.json"))
next(g for g in groups if g["id"] == "City_01_Specials")["GroupedStorageObjects"] = ["Manhole_Cover"]
json.dump(groups, open(data + "/ItemGroups.json", "w"), indent=1)
# No wild bidder outbids the player's money for the one unit: the bad draws bid as the good ones.
rates = json.load(open(data + "/auction/BiddingRates.json"))
rates["Bad"] = rates["Good"]
json.dump(rates, open(data + "/auction/BiddingRates.json", "w"), indent=1)
PY

prepare() {
  "$bin/store-prep" "$1" lessons-done
  "$bin/store-prep" "$1" found $found
}
new_player first

window=0
if have_window; then
  window=1
  prepare "$dir/window"
  window_game_beside window --fixed-step --seed "$seed" --script "$here/rare_finds.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window"
fi

prepare "$dir/store"
game run --headless --check-layout --seed "$seed" --script "$here/rare_finds.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 - "$dir" "$bin/nrbf-dump" "$special $missing" <<'PY'
import re, sys
from store import slot
dir, dump, ids = sys.argv[1], sys.argv[2], [int(i) for i in sys.argv[3].split()]
log = open(dir + "/run.log").read()
found = slot(dir + "/store", "AllObjects", dump)["AllObjects"]
missing = [i for i in ids if not found[i]]
if missing:
    sys.exit("items %s are not recorded as found" % missing)
claims = re.findall(r"Collection reward claimed: (.+), kind (\d+), (\d+)", log)
if claims != [("Plush Collection", "0", "1500")]:
    sys.exit("collection rewards claimed: %s, expected the plush collection's 1500 once" % claims)
paid = sum(int(p) for p in re.findall(r"Unit sold to the player for (\d+)", log))
worth = sum(int(v) for v in re.findall(r"Unit collected: value (\d+)", log))
result = re.search(r"Visit result: profit (-?\d+), spin prize (\d+)", log)
prize = int(result.group(2)) if result else 0
before, after = slot(dir + "/first", "PlayerData", dump), slot(dir + "/store", "PlayerData", dump)
expected = before["MoneyCount"] - paid + prize + worth + 1500
if after["MoneyCount"] != expected:
    sys.exit("money %d, expected %d - %d + %d + %d + 1500" % (after["MoneyCount"], before["MoneyCount"], paid, prize, worth))
print("the special find and the completed collection showed; the reward of 1500 is saved with the haul")
PY

[ "$window" = 1 ] || exit 0
window_game_done
same_shots $shots
