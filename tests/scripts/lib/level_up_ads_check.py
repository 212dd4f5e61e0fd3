"""level_up_ads.sh: the level-up reward paid whole once after its ads, the later ones half.
   level_up_ads_check.py WORK_DIR NRBF_DUMP   (WORK_DIR holds first/, store/ and data/)"""
import json
import sys

from store import slot

dir, dump = sys.argv[1], sys.argv[2]


def player(store):
    return slot(store, "PlayerData", dump)


p0, p1 = player(dir + "/first"), player(dir + "/store")
reward = json.load(open(dir + "/data/counters/Counters.json"))["LevelUpReward"]["howMuchGet"]
levels = p1["PlayerLevel"] - p0["PlayerLevel"]
if levels < 1:
    sys.exit("no level-up")
expected = p0["DimondsCount"] + reward + (levels - 1) * (reward // 2)
if p1["DimondsCount"] != expected:
    sys.exit("diamonds %d after %d level-ups with the first bought by ads, expected %d" % (p1["DimondsCount"], levels, expected))
print("the level-up reward was paid whole once after three ads (%d level-ups)" % levels)
