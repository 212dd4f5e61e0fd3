"""store_survives_kills.sh: the game killed at random moments, the store checked after each kill.
   kill_runs.py BUILD_DIR SESSION_SCRIPT WORK_DIR KILLS SEED"""
import json, os, random, shutil, signal, subprocess, sys, time

import store

bin_dir, session, work, kills, seed = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
game, dump = os.path.join(bin_dir, "storage-game"), os.path.join(bin_dir, "nrbf-dump")
rng = random.Random(seed)
print("kill seed %d (KILL_SEED=%d repeats this run)" % (seed, seed))

def fail(what):
    sys.exit("after a kill: " + what)

def run(folder, extra):
    return [game, "--headless", "--data-dir", folder, "--seed", "3"] + extra

kinds = {
    "first start": (lambda: fresh("first"), ["--frames", "3"]),
    "save": (lambda: kept(), ["--frames", "3"]),
    "session": (lambda: fresh("session"), ["--script", session]),
}

def fresh(name):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    return folder

def kept():
    folder = os.path.join(work, "kept")
    if not os.path.exists(os.path.join(folder, "preferences.json")):
        subprocess.run(run(folder, ["--frames", "2"]), check=True, capture_output=True)
    return folder

def check(folder, had_store):
    store_file = os.path.join(folder, "preferences.json")
    if not os.path.exists(store_file):
        if had_store:
            fail("the store that was there is gone")
        return
    try:
        saved = json.load(open(store_file, encoding="utf-8"))
    except ValueError as e:
        fail("the store does not parse: %s" % e)
    if not isinstance(saved, dict) or not all(isinstance(v, str) for v in saved.values()):
        fail("the store is not an object of strings")
    for key, cls in store.SLOTS.items():
        if key not in saved:
            continue
        out = store.decode(saved[key], dump)
        if out.returncode != 0 or json.loads(out.stdout).get("$type") != cls:
            fail("slot %s does not decode: %s" % (key, out.stderr.strip()))
    # The game's own reading: it starts on the store with nothing to complain of.
    again = subprocess.run(run(folder, ["--frames", "1"]), capture_output=True, text=True)
    errors = [l for l in (again.stdout + again.stderr).splitlines() if l.startswith("error")]
    if again.returncode != 0 or errors:
        fail("the game does not start cleanly on the store (status %d): %s" % (again.returncode, errors))

# How long each kind of run takes unkilled: kills fall anywhere in it, a little past its end too.
length = {}
for name, (folder_of, extra) in kinds.items():
    folder = folder_of()
    started = time.monotonic()
    subprocess.run(run(folder, extra), check=True, capture_output=True)
    length[name] = time.monotonic() - started

landed = {name: 0 for name in kinds}
order = ["first start", "save", "first start", "save", "session"]
rounds = 0
while sum(landed.values()) < kills:
    rounds += 1
    if rounds > kills * 4:
        sys.exit("only %d of %d kills landed before their runs ended" % (sum(landed.values()), kills))
    name = order[rounds % len(order)]
    folder_of, extra = kinds[name]
    folder = folder_of()
    had_store = os.path.exists(os.path.join(folder, "preferences.json"))
    proc = subprocess.Popen(run(folder, extra), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0, length[name] * 1.1))
    proc.send_signal(signal.SIGKILL)
    if proc.wait() == -signal.SIGKILL:
        landed[name] += 1
    check(folder, had_store)
print("%d kills (%s): every store parsed, every slot decoded, the game started cleanly on each" %
      (sum(landed.values()), ", ".join("%s %d" % kv for kv in landed.items())))
