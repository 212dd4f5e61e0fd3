#!/usr/bin/env bash
# A store whose city slot names a city that does not exist (a valid stream with CityIndex 99):
# the slot is kept aside and logged, the player starts in the first city and plays a whole
# visit to the result screen and back.
source "$(dirname "$0")/lib/common.sh" "$1" out_of_range_city

"$bin/storage-game" --headless --frames 2 --data-dir "$dir/store" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }
# CityIndex, the record's first enumeration, set to 99.
python3 "$here/lib/plant.py" "$dir/store/preferences.json" CityData 1 "<i=99" >"$dir/city99"

"$bin/storage-game" --headless --seed 10 --script "$here/main_road.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in city bidding result city_after; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done

python3 "$here/lib/out_of_range_city_check.py" "$dir/store/preferences.json" "$bin/nrbf-dump" "$dir/run.log" \
  "$dir/city99"
