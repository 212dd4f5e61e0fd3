#!/usr/bin/env bash
# Two pawn-shop visits from the city: the first sale's lesson, an item of the
# inventory sold through its offer, and a second visit that rents an ad slot,
# sells the other item there and pays for its offer at once. Every screen
# leaves its screenshot (the slots' changes caught half-way); the store then
# holds the sales' money, an empty inventory, the diamonds the instant offer
# cost and the ad slot to rent again, and the lesson's hooks came in the order
# the player reaches them, its milestone saved once. The same run in a window
# under Xvfb leaves its own screenshots of the shop (its countdowns follow the
# clock, so they are not compared pixel for pixel).
source "$(dirname "$0")/lib/common.sh" "$1" pawn_shop
seed=10
shots="city shop inventory offer_create shop_waiting offer_pending countdown_leaving offer_arriving
  shop_ready offer_received shop_sold city_back shop_again rent_ad_playing shop_rented offer_create_prices shop_ad_slot
  offer_pending_price offer_received_prices shop_ad_sold"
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
sold = [(int(i), int(v)) for i, v in sales]
if [i for i, _ in sold] != [11, 56]:
    sys.exit("sales %s instead of the statue, then the rocking horse:\n%s" % (sold, log))
for (item, value), price in zip(sold, (800, 150)):
    if not price * 105 // 100 <= value < price * 150 // 100:
        sys.exit("item %d sold for %d, not its price and a bonus" % (item, value))
value = sum(v for _, v in sold)
first, after = slot(dir + "/first", "PlayerData"), slot(dir + "/store", "PlayerData")
if after["MoneyCount"] != first["MoneyCount"] + value:
    sys.exit("money %d, expected %d" % (after["MoneyCount"], first["MoneyCount"] + value))
if after["DimondsCount"] != first["DimondsCount"] - 5:
    sys.exit("diamonds %d, expected the instant offer's 5 taken from %d" % (after["DimondsCount"], first["DimondsCount"]))
shop = slot(dir + "/store", "pawnShopData")
inventory = [e["ItemID"] for e in shop["InventoryItems"]]
if inventory != [0] * 7:
    sys.exit("inventory %s, expected it empty" % inventory)
states = [(s["itemState"], s["SlotItem"]["ItemID"] if s["SlotItem"] else None) for s in shop["SellSlots"]]
if states[0] != (1, None) or states[1] != (0, None) or states[3] != (1, None):
    sys.exit("sell slots %s: the ad slots should wait to be rented again, slot 1 stand empty" % (states,))
hooks = [int(n) for n in re.findall(r"Tutorial (\d+): no loaded scene authors it; skipped", log)]
lesson = [n for n in hooks if 21 <= n <= 28]
if lesson != list(range(21, 29)):
    sys.exit("the first sale's lesson hooks ran as %s" % lesson)
if log.count("Tutorial milestone 4 recorded") != 1:
    sys.exit("the first sale's lesson was not recorded once")
if 4 not in slot(dir + "/store", "TutorialProgress")["VisitedGlobalTutorials"]["items"]:
    sys.exit("the first sale's lesson is not saved as visited")
if shop["PawnShopButtonState"] != 1:
    sys.exit("the city button kept its alert after the visit: %s" % shop["PawnShopButtonState"])
print("the statue sold in the lesson, the rocking horse in a rented ad slot, for %d in all, the instant offer paid in diamonds" % value)
PY

[ "$window" = 1 ] || exit 0
window_game_done
expect_shots "$out-window" $shots
echo "the window run leaves the same screens"
