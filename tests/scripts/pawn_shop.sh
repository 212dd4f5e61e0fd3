#!/usr/bin/env bash
# A pawn-shop visit from the city: an item of the inventory sold through its
# offer, and back. Every screen leaves its screenshot; the store then holds the
# sale's money and an inventory one item shorter. The same run in a window under
# Xvfb leaves its own screenshots of the shop (its countdowns follow the clock,
# so they are not compared pixel for pixel).
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
seed=10
dir=$(mktemp -d)
trap 'jobs -p | xargs -r kill 2>/dev/null; wait; rm -rf "$dir"' EXIT
out="$bin/test-output/pawn_shop"
rm -rf "$out" "$out-window"
shots="city shop inventory offer_create shop_waiting offer_pending shop_ready offer_received shop_sold city_back"
items="11 56"  # an old statue ($800) and a rocking horse ($150)

"$bin/storage-game" --headless --frames 2 --data-dir "$dir/first" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }

window=0
if command -v xvfb-run >/dev/null; then
  window=1
  "$bin/store-prep" "$dir/window" pawn-shop $items
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" \
    "$bin/storage-game" --fixed-step --seed "$seed" --script "$here/pawn_shop.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window" >"$dir/window.log" 2>&1 &
  window_pid=$!
fi

"$bin/store-prep" "$dir/store" pawn-shop $items
"$bin/storage-game" --headless --check-layout --seed "$seed" --script "$here/pawn_shop.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in $shots; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, re, subprocess, sys
dir, dump = sys.argv[1], sys.argv[2]

def slot(store, name):
    prefs = json.load(open(store + "/preferences.json"))
    run = subprocess.run([dump], input=prefs[name], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(name + " does not decode: " + run.stderr.strip())
    return json.loads(run.stdout)

log = open(dir + "/run.log").read()
sales = re.findall(r"Pawn shop sale: item (\d+) for (\d+)", log)
if len(sales) != 1:
    sys.exit("%d sales instead of one:\n%s" % (len(sales), log))
item, value = int(sales[0][0]), int(sales[0][1])
if item != 11 or not 800 * 105 // 100 <= value < 800 * 150 // 100:
    sys.exit("the sale was item %d for %d, not the statue for its price and a bonus" % (item, value))
first, after = slot(dir + "/first", "PlayerData"), slot(dir + "/store", "PlayerData")
if after["MoneyCount"] != first["MoneyCount"] + value:
    sys.exit("money %d, expected %d" % (after["MoneyCount"], first["MoneyCount"] + value))
shop = slot(dir + "/store", "pawnShopData")
inventory = [e["ItemID"] for e in shop["InventoryItems"]]
if inventory != [56, 0, 0, 0, 0, 0, 0]:
    sys.exit("inventory %s, expected the rocking horse alone" % inventory)
states = [(s["itemState"], s["SlotItem"] is not None) for s in shop["SellSlots"]]
if states[0] != (0, False) or states[1] != (0, False):
    sys.exit("sell slots %s: the rented ad slot and the sold slot should stand empty" % states)
if shop["PawnShopButtonState"] != 1:
    sys.exit("the city button kept its alert after the visit: %s" % shop["PawnShopButtonState"])
print("the statue sold for %d, paid and saved; back in the city" % value)
PY

if [ "$window" = 0 ]; then
  echo "xvfb-run is not installed: the window run is skipped"
  exit 0
fi
wait "$window_pid" || { cat "$dir/window.log"; exit 1; }
grep -q "running headless" "$dir/window.log" && { echo "the window run found no display"; cat "$dir/window.log"; exit 1; }
for shot in $shots; do
  [ -s "$out-window/$shot.png" ] || { echo "the window run left no $shot"; exit 1; }
done
echo "the window run leaves the same screens"
