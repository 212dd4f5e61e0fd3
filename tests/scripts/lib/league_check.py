"""league.sh: the league's prize paid and its off-season saved.
   league_check.py WORK_DIR NRBF_DUMP   (WORK_DIR holds first/ and store/)"""
import sys

import store

dir, dump = sys.argv[1], sys.argv[2]


def slot(folder, name):
    return store.slot(folder, name, dump)


before, after = slot(dir + "/first", "PlayerData"), slot(dir + "/store", "PlayerData")
league = slot(dir + "/store", "leagueData")
errors = []
if league["leagueState"] != 4:
    errors.append("league state %s after the claim, expected the off-season (4)" % league["leagueState"])
if after["MoneyCount"] <= before["MoneyCount"]:
    errors.append("no prize money: %d before, %d after" % (before["MoneyCount"], after["MoneyCount"]))
if errors:
    sys.exit("; ".join(errors))
print("the league's prize paid (+%d) and its off-season saved" % (after["MoneyCount"] - before["MoneyCount"]))
