#!/usr/bin/env bash
# A garage visit past the lessons with the power-ups: the free power-up offer
# and its claim, an appraisal and a kick-out through their confirmation
# panels. Every panel leaves its screenshot; afterwards the store holds one
# appraisal and one kick-out fewer than a new player has, plus the one power-up
# the offer drew. Then the same seeded run in a window under Xvfb must give
# the same screens.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
seed=10
dir=$(mktemp -d)
trap 'jobs -p | xargs -r kill 2>/dev/null; wait; rm -rf "$dir"' EXIT
out="$bin/test-output/power_ups"
rm -rf "$out" "$out-window"
shots="free_offer free_claim bidding appraisal_confirm appraisal_value kickout_confirm kicked_out after_kickout"

# What a new player starts with, to compare the store against.
"$bin/storage-game" --headless --frames 2 --data-dir "$dir/first" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }

# The window backend under Xvfb runs the same seeded script beside the headless run.
window=0
if command -v xvfb-run >/dev/null; then
  window=1
  "$bin/store-prep" "$dir/window" lessons-done
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" \
    "$bin/storage-game" --fixed-step --seed "$seed" --script "$here/power_ups.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window" >"$dir/window.log" 2>&1 &
  window_pid=$!
fi

"$bin/store-prep" "$dir/store" lessons-done
"$bin/storage-game" --headless --check-layout --seed "$seed" --script "$here/power_ups.txt" --screenshot-dir "$out" \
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
if len(drawn) != 1:
    sys.exit("the free offer drew %d power-ups instead of one:\n%s" % (len(drawn), log))
spent = {"Apprisal": 1, "Xray": 0, "Kickof": 1}
errors = []
for kind in ["Apprisal", "Xray", "Kickof"]:
    field = "Powerup%sCount" % kind
    want = first[field] - spent[kind] + (1 if drawn[0] == kind else 0)
    if after[field] != want:
        errors.append("%s %d, expected %d" % (field, after[field], want))
if errors:
    sys.exit("the store does not hold the power-ups used: " + "; ".join(errors) + "\n" + log)
print("one appraisal and one kick-out spent, one %s won: the store holds it" % drawn[0])
PY

# The window run, same seed, fixed frames: the same screens.
if [ "$window" = 0 ]; then
  echo "xvfb-run is not installed: the window run is skipped"
  exit 0
fi
wait "$window_pid" || { cat "$dir/window.log"; exit 1; }
grep -q "running headless" "$dir/window.log" && { echo "the window run found no display"; cat "$dir/window.log"; exit 1; }
for shot in $shots; do
  cmp -s "$out/$shot.png" "$out-window/$shot.png" || { echo "the window run's $shot differs from the headless one"; exit 1; }
done
echo "the window run gives the same screens"
