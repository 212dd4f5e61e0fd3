#!/usr/bin/env bash
# Two programs started together on one data folder: one plays, the other is refused with a
# clear message and a failing status before it touches the store, and the store is whole.
source "$(dirname "$0")/lib/common.sh" "$1"

"$bin/storage-game" --headless --frames 1200 --data-dir "$dir/store" >"$dir/a.log" 2>&1 &
a=$!
"$bin/storage-game" --headless --frames 1200 --data-dir "$dir/store" >"$dir/b.log" 2>&1 &
b=$!
status_a=0; wait "$a" || status_a=$?
status_b=0; wait "$b" || status_b=$?

refused=0
for run in "a:$status_a" "b:$status_b"; do
  name=${run%%:*}; status=${run#*:}
  if [ "$status" -eq 3 ]; then
    grep -q "another program is already using the data folder \"$dir/store\"" "$dir/$name.log" ||
      { echo "run $name was refused without saying why:"; cat "$dir/$name.log"; exit 1; }
    refused=$((refused + 1))
  elif [ "$status" -ne 0 ]; then
    echo "run $name failed with status $status:"; cat "$dir/$name.log"; exit 1
  fi
done
[ "$refused" -eq 1 ] || { echo "$refused of the two runs were refused, expected one"; cat "$dir"/*.log; exit 1; }

python3 - "$dir/store" "$bin/nrbf-dump" <<'PY'
import json, os, subprocess, sys
folder, dump = sys.argv[1], sys.argv[2]
store = json.load(open(folder + "/preferences.json"))
slots = ["TimeStampData", "CityData", "PlayerData", "AllObjects", "TutorialProgress", "globalSettings", "leagueData", "pawnShopData"]
for s in slots:
    if subprocess.run([dump], input=store.get(s, ""), capture_output=True, text=True).returncode != 0:
        sys.exit("slot %s is not whole" % s)
left = sorted(f for f in os.listdir(folder) if f not in ("preferences.json", "game.lock"))
if left:
    sys.exit("left in the data folder: %s" % left)
print("one run refused, the store whole")
PY
