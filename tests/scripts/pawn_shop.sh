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

python3 "$here/lib/pawn_shop_check.py" "$dir" "$bin/nrbf-dump"

[ "$window" = 1 ] || exit 0
window_game_done
expect_shots "$out-window" $shots
echo "the window run leaves the same screens"
