"""Reading the game's store in the script tests: a saved slot decoded by nrbf-dump."""
import json
import subprocess
import sys


def slot(store, name, dump):
    """The record saved in slot `name` of the store folder `store`, as nrbf-dump shows it."""
    prefs = json.load(open(store + "/preferences.json"))
    if name not in prefs:
        sys.exit("the store %s holds no %s" % (store, name))
    run = subprocess.run([dump], input=prefs[name], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(name + " does not decode: " + run.stderr.strip())
    return json.loads(run.stdout)
