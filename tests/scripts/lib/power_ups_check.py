"""power_ups.sh: the store holds the power-ups used and the one the free offer drew.
   power_ups_check.py WORK_DIR NRBF_DUMP   (WORK_DIR holds first/, store/ and run.log)"""
import sys

import gamelog
from store import slot

dir, dump = sys.argv[1], sys.argv[2]


def player(store):
    return slot(store, "PlayerData", dump)


first, after = player(dir + "/first"), player(dir + "/store")
log = gamelog.read(dir + "/run.log")
drawn = gamelog.free_power_ups(log)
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
