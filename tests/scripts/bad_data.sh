#!/usr/bin/env bash
# The game on a data folder that is not the one it was built with.
# Records the game cannot do without are missing (prices among them: without them
# every visit and paid action would be free): it refuses to start, names the file and
# leaves no store. A sound file missing and a picture changed:
# the same seeded main road ends the same, and the picture shown is the one
# of the folder given.
source "$(dirname "$0")/lib/common.sh" "$1" bad_data
data="$(cd "$here/../../data" && pwd)"
seed=10

# name | file | its text | what the log must say
refusals=(
  "no ratios|auction/BiddingRates.json|[]|BiddingRates.json: holds 0 records"
  "no cities|Cities.json|[]|Cities.json: holds 0 records"
  "no facility prices|city/FacilityPanel.json|[]|FacilityPanel.json"
  "pawn-shop prices missing|pawnshop/PawnShop.json|[{\"id\": \"PawnShop\"}]|PawnShop.json"
  "a short city|characters/CityCharacters.json|[{\"id\": \"City_01\", \"CityIndex\": \"City_01\", \"Characters\": [\"Frank\", \"Rosa\"]}]|a city needs exactly 3 characters, found 2"
)
for case in "${refusals[@]}"; do
  IFS='|' read -r name file text says <<<"$case"
  rm -rf "$dir/data" "$dir/store"
  cp -r "$data" "$dir/data"
  printf '%s\n' "$text" >"$dir/data/$file"
  code=0
  STORAGE_DATA_DIR="$dir/data" "$bin/storage-game" --headless --frames 30 --data-dir "$dir/store" >"$dir/run.log" 2>&1 || code=$?
  [ "$code" -eq 4 ] || { echo "$name: exit code $code, expected 4"; cat "$dir/run.log"; exit 1; }
  grep -qF "$says" "$dir/run.log" || { echo "$name: the log does not say '$says'"; cat "$dir/run.log"; exit 1; }
  grep -q "the game does not start" "$dir/run.log" || { echo "$name: no refusal line"; cat "$dir/run.log"; exit 1; }
  [ ! -e "$dir/store/preferences.json" ] || { echo "$name: a store was written"; exit 1; }
done
echo "missing records refuse the start, naming the file"

# The shipped data, then a copy without one sound and with another face for Frank.
rm -rf "$dir/data"
cp -r "$data" "$dir/data"
rm "$dir/data/sounds/auctioneer_going_once.wav"
cp "$data/pictures/characters/DisabledCharacter.png" "$dir/data/pictures/characters/Frank.png"
"$bin/storage-game" --headless --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out/shipped" \
  --data-dir "$dir/a" >"$dir/a.log" 2>&1 || { cat "$dir/a.log"; exit 1; }
STORAGE_DATA_DIR="$dir/data" "$bin/storage-game" --headless --seed "$seed" --script "$here/main_road.txt" \
  --screenshot-dir "$out/changed" --data-dir "$dir/b" >"$dir/b.log" 2>&1 || { cat "$dir/b.log"; exit 1; }
grep -q "auctioneer_going_once" "$dir/b.log" || { echo "the missing sound was not reported"; exit 1; }
outcome() { grep -E "Unit sold|Visit result" "$1"; }
[ -n "$(outcome "$dir/a.log")" ] || { echo "the shipped run sold nothing"; cat "$dir/a.log"; exit 1; }
if ! diff <(outcome "$dir/a.log") <(outcome "$dir/b.log"); then
  echo "the same seed ends otherwise without a sound file"
  exit 1
fi
cmp -s "$out/shipped/garage.png" "$out/changed/garage.png" &&
  { echo "the garage shows the build's pictures, not those of the data folder given"; exit 1; }
echo "a missing sound changes nothing of the seeded visit; pictures come from the data folder given"
