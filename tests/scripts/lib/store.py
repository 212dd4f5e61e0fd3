"""Reading and planting values in the game's store for the script tests."""
import base64
import json
import struct
import subprocess
import sys

# Every slot a store holds once the game has run, with its record's type.
SLOTS = {"TimeStampData": "TimeStampData", "CityData": "CitySavedData", "PlayerData": "PlayerSavedData",
         "AllObjects": "CollectedObjectSavedData", "TutorialProgress": "TutorialProgressData",
         "globalSettings": "GlobalSettings", "leagueData": "LeagueData", "pawnShopData": "PawnShopData"}


def decode(text, dump):
    """The nrbf-dump run on one slot's text."""
    return subprocess.run([dump], input=text, capture_output=True, text=True)


def slot(store, name, dump):
    """The record saved in slot `name` of the store folder `store`, as nrbf-dump shows it."""
    prefs = json.load(open(store + "/preferences.json"))
    if name not in prefs:
        sys.exit("the store %s holds no %s" % (store, name))
    run = decode(prefs[name], dump)
    if run.returncode != 0:
        sys.exit(name + " does not decode: " + run.stderr.strip())
    return json.loads(run.stdout)


def undecodable(store_file, dump):
    """The slots missing from the store file or not whole streams."""
    saved = json.load(open(store_file))

    def whole(name):
        run = decode(saved[name], dump)
        if run.returncode != 0:
            return False
        json.loads(run.stdout)
        return True

    return [s for s in SLOTS if s not in saved or not whole(s)]


# An enumeration in a record: value__, Int32, the library id, then the value.
ENUM_VALUE = b"\x07value__\x00\x08"


def plant(store_file, slot_name, occurrence, values):
    """Writes values (struct format, value) over the stream of slot_name from the value of its
    occurrence-th enumeration on; gives the slot's new text."""
    store = json.load(open(store_file))
    stream = bytearray(base64.b64decode(store[slot_name]))
    at = -1
    for _ in range(occurrence):
        at = stream.index(ENUM_VALUE, at + 1)
    at += len(ENUM_VALUE) + 4
    for fmt, value in values:
        size = struct.calcsize(fmt)
        stream[at:at + size] = struct.pack(fmt, value)
        at += size
    store[slot_name] = base64.b64encode(bytes(stream)).decode()
    json.dump(store, open(store_file, "w"))
    return store[slot_name]
