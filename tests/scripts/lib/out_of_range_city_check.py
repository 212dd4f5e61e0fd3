"""out_of_range_city.sh: the unreadable city slot kept aside and repaired, the visit played.
   out_of_range_city_check.py STORE_FILE NRBF_DUMP RUN_LOG PLANTED   (PLANTED: the city slot as planted)"""
import json
import sys

import gamelog
import store

path, dump, log = sys.argv[1], sys.argv[2], gamelog.read(sys.argv[3])
prefs = json.load(open(path))
if "Saved slot CityData could not be read (CityIndex 99 is outside 0..9)" not in log:
    sys.exit("the repair of the city slot was not logged:\n" + log)
if not gamelog.visit_result(log):
    sys.exit("the visit did not reach its result:\n" + log)
if prefs.get("CityData.corrupt") != open(sys.argv[4]).read().strip():
    sys.exit("the unreadable city slot was not kept aside")
run = store.decode(prefs["CityData"], dump)
if run.returncode != 0:
    sys.exit("the repaired city slot does not decode: " + run.stderr.strip())
city = json.loads(run.stdout)
if city["CityIndex"] != 0:
    sys.exit("the city slot was not repaired: %s" % city)
print("city 99 kept aside, the visit played in the first city")
