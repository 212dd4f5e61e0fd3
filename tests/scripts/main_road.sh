#!/usr/bin/env bash
# The whole main road: menu, city, a garage visit, the result screen and back.
# Headless first: every screen leaves its screenshot, the store decodes and
# holds what the visit paid. Then the same seeded run in a window under Xvfb
# must give the same screens.
source "$(dirname "$0")/lib/common.sh" "$1" main_road
seed=10
shots="menu city garage bidding collecting unboxing unit_value spin_offer spin_won spin_second_offer burst result levelup findings city_after facility"

# The game's data with a first level that one visit's profit completes.
own_data
python3 - "$dir/data/counters/Counters.json" <<'PY'
import json, sys
counters = json.load(open(sys.argv[1]))
counters["FirstLevelCompletionPoints"] = 100
json.dump(counters, open(sys.argv[1], "w"), indent=1)
PY

# What a new player starts with, to compare the store against.
new_player first

game run --headless --check-layout --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import json, re, sys
from store import slot
dir, dump = sys.argv[1], sys.argv[2]

def slots(store):
    return {name: slot(store, name, dump)
            for name in ["PlayerData", "CityData", "leagueData", "AllObjects", "TutorialProgress"]}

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
have_window || exit 0
window_game window --fixed-step --seed "$seed" --script "$here/main_road.txt" --screenshot-dir "$out-window" \
  --data-dir "$dir/window"
same_shots $shots
