#!/usr/bin/env bash
# The way from City_01 to City_03 in the real game. From City_01's last
# facility (its goal met but not yet judged: store-prep) a garage visit; back
# on the map City_02 opens and the pawn shop switches on. Then, the store moved
# on to City_02's last facility with the diamonds to pay with, closing that
# facility's panel judges it: City_03 is reached, the league switches on, its
# price is paid, and the store opened from the money counter sells money for
# diamonds. Each run's store is read as it left it, without a restart. The
# same runs in a window under Xvfb leave their own screenshots.
source "$(dirname "$0")/lib/common.sh" "$1" city_road
seed=7
first="city_last_facility pawn_shop_on"
second="city_reached_unpaid city_03_open city_locked store store_bought"

# play FOLDER SCREENSHOTS MODE LEG: one leg's script on the folder's store, headless or in a window.
play() {
  local folder="$1" shots="$2" mode="$3" leg="$4"
  local args=(--check-layout --seed "$seed" --script "$here/city_road_$leg.txt" --screenshot-dir "$shots" --data-dir "$dir/$folder")
  if [ "$mode" = window ]; then
    window_game "$folder-$leg" --fixed-step "${args[@]}"
  else
    game "$folder-$leg" --headless "${args[@]}"
  fi
}

# run FOLDER SCREENSHOTS MODE: both legs on one store, the first one's store kept beside.
run() {
  local folder="$1" shots="$2" mode="$3"
  "$bin/store-prep" "$dir/$folder" lessons-done
  "$bin/store-prep" "$dir/$folder" city City_01 10 4200
  play "$folder" "$shots" "$mode" 1
  cp -r "$dir/$folder" "$dir/$folder-first"
  "$bin/store-prep" "$dir/$folder" city City_02 10 6900
  "$bin/store-prep" "$dir/$folder" diamonds 60
  play "$folder" "$shots" "$mode" 2
  expect_shots "$shots" $first $second
}

# check FOLDER: what the two legs left in their stores.
check() {
  python3 - "$dir/$1" "$bin/nrbf-dump" <<'PY'
import sys
import store
folder, dump = sys.argv[1], sys.argv[2]
def slot(at, name):
    return store.slot(at, name, dump)
errors = []
shop, city1 = slot(folder + "-first", "pawnShopData"), slot(folder + "-first", "CityData")
visited1 = slot(folder + "-first", "TutorialProgress")["VisitedGlobalTutorials"]["items"]
if city1["CityIndex"] != 1:
    errors.append("the visit left the player in city %s, not City_02" % city1["CityIndex"])
if not shop["pawnShopEnabled"] or shop["PawnShopButtonState"] != 2:
    errors.append("the pawn shop did not switch on in play: %s" % shop)
if 3 not in visited1:
    errors.append("the boss's milestone (3) is not saved: %s" % visited1)
league, city2 = slot(folder, "leagueData"), slot(folder, "CityData")
visited2 = slot(folder, "TutorialProgress")["VisitedGlobalTutorials"]["items"]
player = slot(folder, "PlayerData")
if city2["CityIndex"] != 2 or city2["CityLocked"]:
    errors.append("City_03 is not saved reached and paid: %s" % city2)
if league["leagueState"] != 1:
    errors.append("the league did not switch on in play: state %s" % league["leagueState"])
if 9 not in visited2:
    errors.append("the league's milestone (9) is not saved: %s" % visited2)
if player["DimondsCount"] != 60 - 40 - 5:
    errors.append("diamonds %d, expected 60 less City_03's 40 and the money pack's 5" % player["DimondsCount"])
if errors:
    sys.exit("; ".join(errors))
print("the pawn shop and the league switched on as they were reached, City_03 paid, the store sold its money")
PY
}

run store "$out" headless
check store
have_window || exit 0
run window "$out-window" window
check window
echo "the window run leaves the same screens"
