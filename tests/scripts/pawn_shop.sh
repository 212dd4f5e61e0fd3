#!/usr/bin/env bash
# A pawn-shop visit from the city: an item of the inventory sold through its
# offer, and back. Every screen leaves its screenshot; the store then holds the
# sale's money and an inventory one item shorter. The same run in a window under
# Xvfb leaves its own screenshots of the shop (its countdowns follow the clock,
# so they are not compared pixel for pixel).
source "$(dirname "$0")/lib/common.sh" "$1" pawn_shop
seed=10
shots="city shop inventory offer_create shop_waiting offer_pending shop_ready offer_received shop_sold city_back"
items="11 56"  # an old statue ($800) and a rocking horse ($150)

new_player first

window=0
if have_window; then
  window=1
  "$bin/store-prep" "$dir/window" pawn-shop $items
  window_game_beside window --fixed-step --seed "$seed" --script "$here/pawn_shop.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window"
fi

"$bin/store-prep" "$dir/store" pawn-shop $items
game run --headless --check-layout --seed "$seed" --script "$here/pawn_shop.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import re, sys
import store
dir, dump = sys.argv[1], sys.argv[2]

def slot(folder, name):
    return store.slot(folder, name, dump)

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

[ "$window" = 1 ] || exit 0
window_game_done
expect_shots "$out-window" $shots
echo "the window run leaves the same screens"
