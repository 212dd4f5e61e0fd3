#!/usr/bin/env bash
# An X-ray in a garage visit past the lessons: its confirmation, the unit's
# hidden things presented one by one and pictured, then the bidding bar back
# with the pictures kept. Every step leaves its screenshot; afterwards the
# store holds one X-ray fewer than the player had. Then the same seeded run in
# a window under Xvfb must give the same screens.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
seed=10
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out="$bin/test-output/xray"
rm -rf "$out" "$out-window"
shots="before_xray xray_confirm xray_presenting xray_pictures"

"$bin/storage-game" --headless --frames 2 --data-dir "$dir/first" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }

"$bin/store-prep" "$dir/store" lessons-done
"$bin/storage-game" --headless --check-layout --seed "$seed" --script "$here/xray.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in $shots; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, re, subprocess, sys
dir, dump = sys.argv[1], sys.argv[2]

def player(store):
    prefs = json.load(open(store + "/preferences.json"))
    run = subprocess.run([dump], input=prefs["PlayerData"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("PlayerData does not decode: " + run.stderr.strip())
    return json.loads(run.stdout)

first, after = player(dir + "/first"), player(dir + "/store")
log = open(dir + "/run.log").read()
drawn = re.findall(r"Free power-up drawn: (\w+)", log)
want = first["PowerupXrayCount"] - 1 + (1 if drawn == ["Xray"] else 0)
if after["PowerupXrayCount"] != want:
    sys.exit("X-rays %d after one use, expected %d:\n%s" % (after["PowerupXrayCount"], want, log))
shown = re.findall(r"X-ray presents (\d+) things? in (\d+) pictures?", log)
if not shown:
    sys.exit("the X-ray presented nothing:\n" + log)
print("one X-ray spent; it presented %s things in %s pictures" % shown[0])
PY

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: the window run is skipped"
  exit 0
fi
"$bin/store-prep" "$dir/window" lessons-done
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" \
  "$bin/storage-game" --fixed-step --seed "$seed" --script "$here/xray.txt" --screenshot-dir "$out-window" \
  --data-dir "$dir/window" >"$dir/window.log" 2>&1 || { cat "$dir/window.log"; exit 1; }
grep -q "running headless" "$dir/window.log" && { echo "the window run found no display"; cat "$dir/window.log"; exit 1; }
for shot in $shots; do
  cmp -s "$out/$shot.png" "$out-window/$shot.png" || { echo "the window run's $shot differs from the headless one"; exit 1; }
done
echo "the window run gives the same screens"
