"""Every slot of a store is there and a whole stream; with --alone, the data folder holds
nothing but the store and its lock.
   whole_store_check.py STORE_FOLDER NRBF_DUMP [--alone]"""
import os
import sys

import store

folder, dump = sys.argv[1], sys.argv[2]
bad = store.undecodable(folder + "/preferences.json", dump)
if bad:
    sys.exit("slots missing or not whole: %s" % bad)
if "--alone" in sys.argv[3:]:
    left = sorted(f for f in os.listdir(folder) if f not in ("preferences.json", "game.lock"))
    if left:
        sys.exit("left in the data folder: %s" % left)
print("all %d slots there and whole" % len(store.SLOTS))
