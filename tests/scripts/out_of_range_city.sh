#!/usr/bin/env bash
# A store whose city slot names a city that does not exist (a valid stream with CityIndex 99):
# the slot is kept aside and logged, the player starts in the first city and plays a whole
# visit to the result screen and back.
source "$(dirname "$0")/lib/common.sh" "$1" out_of_range_city

"$bin/storage-game" --headless --frames 2 --data-dir "$dir/store" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }
python3 - "$dir/store/preferences.json" <<'PY'
import base64, json, struct, sys
path = sys.argv[1]
store = json.load(open(path))
stream = bytearray(base64.b64decode(store["CityData"]))
# The first enumeration in the record is CityIndex: value__, Int32, library id, then the value.
pattern = b"\x07value__\x00\x08"
at = stream.index(pattern) + len(pattern) + 4
stream[at:at + 4] = struct.pack("<i", 99)
store["CityData"] = base64.b64encode(bytes(stream)).decode()
json.dump(store, open(path, "w"))
open(path + ".city99", "w").write(store["CityData"])
PY

"$bin/storage-game" --headless --seed 10 --script "$here/main_road.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in city bidding result city_after; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done

python3 - "$dir/store/preferences.json" "$bin/nrbf-dump" "$dir/run.log" <<'PY'
import json, subprocess, sys
path, dump, log = sys.argv[1], sys.argv[2], open(sys.argv[3]).read()
store = json.load(open(path))
if "Saved slot CityData could not be read (CityIndex 99 is outside 0..9)" not in log:
    sys.exit("the repair of the city slot was not logged:\n" + log)
if "Visit result:" not in log:
    sys.exit("the visit did not reach its result:\n" + log)
if store.get("CityData.corrupt") != open(path + ".city99").read():
    sys.exit("the unreadable city slot was not kept aside")
city = json.loads(subprocess.run([dump], input=store["CityData"], capture_output=True, text=True, check=True).stdout)
if city["CityIndex"] != 0:
    sys.exit("the city slot was not repaired: %s" % city)
print("city 99 kept aside, the visit played in the first city")
PY
