"""Plants counter values in a copy of data/counters/Counters.json:
   counters.py FILE KEY=VALUE...   (KEY may be a dotted path, VALUE a whole number)"""
import json
import sys

path = sys.argv[1]
counters = json.load(open(path))
for setting in sys.argv[2:]:
    key, value = setting.split("=")
    *parents, last = key.split(".")
    node = counters
    for p in parents:
        node = node[p]
    node[last] = int(value)
json.dump(counters, open(path, "w"), indent=1)
