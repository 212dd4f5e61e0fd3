"""Plants enumeration values in a saved slot of a store (see store.plant):
   plant.py STORE_FILE SLOT OCCURRENCE FORMAT=VALUE...   (FORMAT: a struct format, <i or <?)
It prints the slot's new text."""
import sys

import store

path, slot_name, occurrence = sys.argv[1], sys.argv[2], int(sys.argv[3])
values = []
for item in sys.argv[4:]:
    fmt, value = item.split("=")
    values.append((fmt, value == "true" if fmt == "<?" else int(value)))
print(store.plant(path, slot_name, occurrence, values))
