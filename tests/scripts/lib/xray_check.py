"""xray.sh: one X-ray spent, and what it presented.
   xray_check.py WORK_DIR NRBF_DUMP   (WORK_DIR holds first/, store/ and run.log)"""
import sys

import gamelog
from store import slot

dir, dump = sys.argv[1], sys.argv[2]

first, after = slot(dir + "/first", "PlayerData", dump), slot(dir + "/store", "PlayerData", dump)
log = gamelog.read(dir + "/run.log")
drawn = gamelog.free_power_ups(log)
want = first["PowerupXrayCount"] - 1 + (1 if drawn == ["Xray"] else 0)
if after["PowerupXrayCount"] != want:
    sys.exit("X-rays %d after one use, expected %d:\n%s" % (after["PowerupXrayCount"], want, log))
shown = gamelog.xray_shown(log)
if not shown:
    sys.exit("the X-ray presented nothing:\n" + log)
print("one X-ray spent; it presented %s things in %s pictures" % shown)
