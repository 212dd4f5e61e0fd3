#!/usr/bin/env bash
# The whole main road: menu, city, a garage visit, the result screen and back.
# Headless first: every screen leaves its screenshot, the store decodes and
# holds what the visit paid. Then the same seeded run in a window under Xvfb
# must give the same screens.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
seed=10
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out="$bin/test-output/main_road"
rm -rf "$out" "$out-window"
shots="menu city garage bidding collecting unboxing unit_value spin_offer spin_won spin_second_offer burst result levelup findings city_after facility"

# The game's data with a first level that one visit's profit completes.
cp -r "$here/../../data" "$dir/data"
python3 - "$dir/data/counters/Counters.json" <<'PY'
import json, sys
counters = json.load(open(sys.argv[1]))
counters["FirstLevelCompletionPoints"] = 100
json.dump(counters, open(sys.argv[1], "w"), indent=1)
PY
export STORAGE_DATA_DIR="$dir/data"

# What a new player starts with, to compare the store against.
"$bin/storage-game" --headless --frames 2 --data-dir "$dir/first" >"$dir/first.log" 2>&1 ||
  { cat "$dir/first.log"; exit 1; }

"$bin/storage-game" --headless --check-layout --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in $shots; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, re, subprocess, sys
dir, dump = sys.argv[1], sys.argv[2]

def slots(store):
    prefs = json.load(open(store + "/preferences.json"))
    out = {}
    for slot in ["PlayerData", "CityData", "leagueData", "AllObjects", "TutorialProgress"]:
        run = subprocess.run([dump], input=prefs[slot], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("%s does not decode: %s" % (slot, run.stderr.strip()))
        out[slot] = json.loads(run.stdout)
    return out

first, after = slots(dir + "/first"), slots(dir + "/store")
log = open(dir + "/run.log").read()
paid = sum(int(p) for p in re.findall(r"Unit sold to the player for (\d+)", log))
result = re.search(r"Visit result: profit (-?\d+), spin prize (\d+), level progress \+(\d+)", log)
if not result:
    sys.exit("the result screen paid nothing out:\n" + log)
profit, prize, progress = map(int, result.groups())

p0, p1 = first["PlayerData"], after["PlayerData"]
errors = []
# The findings sell everything collected for its worth.
worth = sum(int(v) for v in re.findall(r"Unit collected: value (\d+)", log))
if p1["MoneyCount"] != p0["MoneyCount"] - paid + prize + worth:
    errors.append("money %d, expected %d - %d + %d + %d" % (p1["MoneyCount"], p0["MoneyCount"], paid, prize, worth))
gained = (p1["PlayerLevel"], p1["LevelPoints"]) > (p0["PlayerLevel"], p0["LevelPoints"])
if gained != (profit > 0):
    errors.append("experience %s after a profit of %d" % ((p1["PlayerLevel"], p1["LevelPoints"]), profit))
# Each level gained pays its reward once: half of it, its ads not being played.
reward = json.load(open(dir + "/data/counters/Counters.json"))["LevelUpReward"]
levels = p1["PlayerLevel"] - p0["PlayerLevel"]
if levels < 1:
    errors.append("no level-up from a profit of %d" % profit)
if p1["DimondsCount"] != p0["DimondsCount"] + levels * (reward["howMuchGet"] // 2):
    errors.append("diamonds %d after %d level-ups, from %d" % (p1["DimondsCount"], levels, p0["DimondsCount"]))
level0, level1 = first["CityData"]["LastlevelData"], after["CityData"]["LastlevelData"]
if level1["levelId"] != level0["levelId"]:
    # The visit reached the goal: the record names the next level, from nothing.
    if level1["progress"] != 0 or level1["levelFinished"]:
        errors.append("the next level starts at %d, finished %s" % (level1["progress"], level1["levelFinished"]))
elif level1["progress"] != level0["progress"] + progress:
    errors.append("level progress %d, expected +%d" % (level1["progress"], progress))
league0, league1 = first["leagueData"]["LeagueProgress"], after["leagueData"]["LeagueProgress"]
if league1 < league0:
    errors.append("league progress went down to %d" % league1)
# A new player's first visit is the bidding lesson: its hooks come in the order the visit
# reaches them (none is authored in a scene yet, so each is skipped), and coming back
# records the lesson's milestone, saved.
if first["TutorialProgress"]["VisitedGlobalTutorials"]["items"] != []:
    errors.append("a new player starts with visited lessons")
if after["TutorialProgress"]["VisitedGlobalTutorials"]["items"] != [0]:
    errors.append("visited lessons after the first visit: %s" % after["TutorialProgress"]["VisitedGlobalTutorials"]["items"])
hooks = [int(n) for n in re.findall(r"Tutorial (\d+): no loaded scene authors it; skipped", log)]
lesson = [n for i, n in enumerate(hooks) if i == 0 or hooks[i - 1] != n]
def before(a, b):
    return a in lesson and b in lesson and lesson.index(a) < lesson.index(b)
if not before(1, 2) or (paid > 0 and not before(2, 4)) or (0 in lesson and not before(0, 1)):
    errors.append("the first visit's lesson hooks ran as %s" % lesson)
if log.count("Tutorial milestone 0 recorded") != 1:
    errors.append("the bidding lesson was not recorded once")
if errors:
    sys.exit("the store does not hold the visit: " + "; ".join(errors))
print("main road played through: paid %d, profit %d, prize %d, level progress +%d; the store holds it"
      % (paid, profit, prize, progress))
PY

# The window backend under Xvfb, same seed, fixed frames: the same screens.
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: the window run is skipped"
  exit 0
fi
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" \
  "$bin/storage-game" --fixed-step --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out-window" \
  --data-dir "$dir/window" >"$dir/window.log" 2>&1 || { cat "$dir/window.log"; exit 1; }
grep -q "running headless" "$dir/window.log" && { echo "the window run found no display"; cat "$dir/window.log"; exit 1; }
for shot in $shots; do
  cmp -s "$out/$shot.png" "$out-window/$shot.png" || { echo "the window run's $shot differs from the headless one"; exit 1; }
done
echo "the window run gives the same screens"
