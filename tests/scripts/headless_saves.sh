#!/usr/bin/env bash
# A short headless run leaves all eight saved slots, each a readable stream.
source "$(dirname "$0")/lib/common.sh" "$1"
"$bin/storage-game" --headless --frames 120 --data-dir "$dir" >/dev/null
python3 - "$dir/preferences.json" "$bin/nrbf-dump" <<'PY'
import json, subprocess, sys
store = json.load(open(sys.argv[1]))
slots = ["TimeStampData", "CityData", "PlayerData", "AllObjects", "TutorialProgress", "globalSettings", "leagueData", "pawnShopData"]
missing = [s for s in slots if s not in store]
if missing:
    sys.exit("missing slots: %s" % missing)
for s in slots:
    out = subprocess.run([sys.argv[2]], input=store[s], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("%s does not decode: %s" % (s, out.stderr.strip()))
    json.loads(out.stdout)
print("eight slots, all readable")
PY
