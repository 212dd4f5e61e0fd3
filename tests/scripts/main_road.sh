#!/usr/bin/env bash
# The whole main road headless: menu, city, a garage visit, the result screen
# and back; every screen leaves its screenshot and the store stays readable.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out="$bin/test-output/main_road"
rm -rf "$out"
"$bin/storage-game" --headless --script "$here/main_road.txt" --screenshot-dir "$out" --data-dir "$dir" >"$dir/run.log" 2>&1 ||
  { cat "$dir/run.log"; exit 1; }
for shot in menu city garage bidding result city_after; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
python3 - "$dir/preferences.json" "$bin/nrbf-dump" <<'PY'
import json, subprocess, sys
store = json.load(open(sys.argv[1]))
for slot in ["PlayerData", "CityData", "leagueData", "AllObjects"]:
    out = subprocess.run([sys.argv[2]], input=store[slot], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("%s does not decode: %s" % (slot, out.stderr.strip()))
    json.loads(out.stdout)
print("main road played through; the store decodes")
PY
