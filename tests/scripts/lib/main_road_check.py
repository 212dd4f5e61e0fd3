"""main_road.sh: the store after the main road holds what the visit paid.
   main_road_check.py WORK_DIR NRBF_DUMP   (WORK_DIR holds first/, store/, data/, run.log)"""
import json
import sys

import gamelog
from store import slot

dir, dump = sys.argv[1], sys.argv[2]


def slots(store):
    return {name: slot(store, name, dump)
            for name in ["PlayerData", "CityData", "leagueData", "AllObjects", "TutorialProgress"]}


first, after = slots(dir + "/first"), slots(dir + "/store")
log = gamelog.read(dir + "/run.log")
paid = gamelog.paid(log)
result = gamelog.visit_result(log)
if not result:
    sys.exit("the result screen paid nothing out:\n" + log)
profit, prize, progress = result

p0, p1 = first["PlayerData"], after["PlayerData"]
errors = []
# The findings sell everything collected for its worth.
worth = gamelog.collected_worth(log)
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
# A new player's first visit is the bidding lesson: coming back records the lesson's milestone,
# saved; the hooks a scene does not author yet are skipped in the order the visit reaches them.
if first["TutorialProgress"]["VisitedGlobalTutorials"]["items"] != []:
    errors.append("a new player starts with visited lessons")
if after["TutorialProgress"]["VisitedGlobalTutorials"]["items"] != [0]:
    errors.append("visited lessons after the first visit: %s" % after["TutorialProgress"]["VisitedGlobalTutorials"]["items"])
hooks = gamelog.skipped_lessons(log)
lesson = [n for i, n in enumerate(hooks) if i == 0 or hooks[i - 1] != n]


def before(a, b):
    return a in lesson and b in lesson and lesson.index(a) < lesson.index(b)


if lesson and (not before(1, 2) or (paid > 0 and not before(2, 4)) or (0 in lesson and not before(0, 1))):
    errors.append("the first visit's lesson hooks ran as %s" % lesson)
if gamelog.milestones(log, 0) != 1:
    errors.append("the bidding lesson was not recorded once")
if errors:
    sys.exit("the store does not hold the visit: " + "; ".join(errors))
print("main road played through: paid %d, profit %d, prize %d, level progress +%d; the store holds it"
      % (paid, profit, prize, progress))
