#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments never leaves a broken store: after every kill
# the store is absent or a JSON object of strings, every saved slot in it decodes as its
# record, and the game starts on it again without an error. The kills fall into a first start
# (the first-run records written), into a start with a save (everything saved again when the
# run ends) and into a new player's first minutes (a save at each step).
#
# Then the deals: sessions that buy units on a visit (the haul, the result's payment, the
# findings, the level's progress and unlock, the lucky spin), claim a league prize, sell in the
# pawn shop (a sale, an instant offer, a rented slot) and buy the level-up reward. Each is played
# once with a copy of the store after every write, and each write must hold whole deals: money
# never changes alone (a prize comes with its claim, a sale with its emptied slot, a unit's price
# with the haul it buys), diamonds are never taken alone, a level's progress never moves without
# the visit's experience. Then the game is killed right after a write and started again: the
# store is the one that write made, a haul bought and not settled is paid out whole at the start
# (its items found, their value in money) and no haul is left waiting.
#
#   store_survives_kills.sh BUILD_DIR       KILLS=30, DEAL_KILLS=1 a session (ctest's short form)
#   KILLS=250 DEAL_KILLS=all KILL_SEED=7 tests/scripts/store_survives_kills.sh build/release
#                                           the long form: a kill after every write of every deal
source "$(dirname "$0")/lib/common.sh" "$1"
python3 "$here/lib/kill_runs.py" "$bin" "$here/kill_session.txt" "$dir" "${KILLS:-30}" "${KILL_SEED:-$RANDOM}"

# The deals' sessions: a store and design data each starts from.
new_player deal_first
mkdir -p "$dir/deals"
for name in visit levelup; do cp -r "$here/../../data" "$dir/deals/data_$name"; done
python3 - "$dir/deals" <<'PY'
import json, sys
for name, ads in (("visit", None), ("levelup", 3)):
    path = "%s/data_%s/counters/Counters.json" % (sys.argv[1], name)
    counters = json.load(open(path))
    counters["FirstLevelCompletionPoints"] = 100
    if ads:
        counters["LevelUpReward"]["NeedToWatchAd"] = ads
    json.dump(counters, open(path, "w"), indent=1)
PY
cp -r "$dir/deal_first" "$dir/deals/store_visit"
cp -r "$dir/deal_first" "$dir/deals/store_levelup"
"$bin/store-prep" "$dir/deals/store_pawn" pawn-shop 11 56 >/dev/null
cp -r "$dir/deal_first" "$dir/deals/store_league"
python3 "$here/lib/plant.py" "$dir/deals/store_league/preferences.json" CityData 1 "<i=2" >/dev/null  # City_03
python3 "$here/lib/plant.py" "$dir/deals/store_league/preferences.json" leagueData 2 "<i=3" "<i=9000" "<?=false" >/dev/null

python3 - "$bin" "$here" "$dir/deals" "${DEAL_KILLS:-1}" "${KILL_SEED:-$RANDOM}" <<'PY'
import concurrent.futures, json, os, random, re, shutil, signal, subprocess, sys

bin_dir, here, work, per_session, seed = sys.argv[1:6]
game, dump = os.path.join(bin_dir, "storage-game"), os.path.join(bin_dir, "nrbf-dump")
data = os.path.join(here, "..", "..", "data")
rng = random.Random(int(seed))
sessions = [  # name, script, store, design data, seed
    ("visit", "main_road.txt", "store_visit", "data_visit", 10),
    ("league", "league.txt", "store_league", data, 4),
    ("pawn shop", "pawn_shop.txt", "store_pawn", data, 10),
    ("level-up reward", "level_up_ads.txt", "store_levelup", "data_levelup", 10),
]
decoded = {}

def records(path):
    """The slots of a store file, decoded, and its waiting haul."""
    text = open(path, "rb").read()
    if text in decoded:
        return decoded[text]
    store = json.loads(text)
    out = {}
    for key in ("PlayerData", "CityData", "leagueData", "pawnShopData", "AllObjects"):
        if key in store:
            run = subprocess.run([dump], input=store[key], capture_output=True, text=True)
            if run.returncode != 0:
                sys.exit("slot %s of %s does not decode: %s" % (key, path, run.stderr.strip()))
            out[key] = json.loads(run.stdout)
    out["haul"] = store.get("PendingHaul", "")
    decoded[text] = out
    return out

def figures(r):
    p = r["PlayerData"]
    return {"money": p["MoneyCount"], "diamonds": p["DimondsCount"], "points": (p["PlayerLevel"], p["LevelPoints"]),
            "progress": r["CityData"]["LastlevelData"]["progress"]}

def others(a, b):
    """What else than the player's counters one write changed."""
    changed = [k for k in ("CityData", "leagueData", "pawnShopData", "AllObjects") if a.get(k) != b.get(k)]
    if a["haul"] != b["haul"]:
        changed.append("haul")
    return changed

def whole_deals(a, b):
    """Why the write from a to b does not hold whole deals (empty when it does)."""
    fa, fb, more = figures(a), figures(b), others(a, b)
    wrong = []
    if fa["money"] != fb["money"] and not more and fa["diamonds"] == fb["diamonds"] and fa["points"] == fb["points"]:
        wrong.append("money %d -> %d and nothing else" % (fa["money"], fb["money"]))
    if fb["diamonds"] < fa["diamonds"] and not more and fa["money"] == fb["money"]:
        wrong.append("diamonds taken (%d -> %d) for nothing" % (fa["diamonds"], fb["diamonds"]))
    if fa["progress"] != fb["progress"] and fa["points"] == fb["points"]:
        wrong.append("the level's progress %d -> %d without the visit's experience" % (fa["progress"], fb["progress"]))
    return wrong

def haul_of(r):
    if not r["haul"]:
        return None
    value, items = r["haul"].split(";")
    return int(value), [int(i) for i in items.split(",") if i]

def run(script, store, data_dir, game_seed, folder, extra):
    env = dict(os.environ, STORAGE_DATA_DIR=data_dir if os.path.isabs(data_dir) else os.path.join(work, data_dir))
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(work, store), folder)
    cmd = [game, "--headless", "--seed", str(game_seed), "--script", os.path.join(here, script), "--data-dir", folder]
    return subprocess.run(cmd + extra, env=env, capture_output=True, text=True), env

def play(session, points_of):
    """The session's writes checked, then killed at the kill points: (writes, deals, kills, problems)."""
    name, script, store, data_dir, game_seed = session
    own = os.path.join(work, re.sub(r"\W", "_", name))
    trail, folder = own + "_trail", own + "_run"
    whole, _ = run(script, store, data_dir, game_seed, folder, ["--keep-writes", trail])
    found = re.search(r"store writes: (\d+)", whole.stdout)
    if whole.returncode != 0 or not found:
        return None, "the %s session does not play through (status %d):\n%s%s" % (name, whole.returncode, whole.stdout, whole.stderr)
    writes = int(found.group(1))
    states = [records(os.path.join(work, store, "preferences.json"))]
    states += [records(os.path.join(trail, "write_%04d.json" % k)) for k in range(1, writes + 1)]
    problems, session_deals = [], 0
    for k in range(1, writes + 1):
        a, b = states[k - 1], states[k]
        if "PlayerData" not in a:
            continue  # a store made by a tool, which the first start completes
        if figures(a) != figures(b) or others(a, b):
            session_deals += 1
        problems += ["%s, write %d of %d: %s" % (name, k, writes, why) for why in whole_deals(a, b)]
    points = points_of(writes)
    for k in points:
        killed, env = run(script, store, data_dir, game_seed, folder, ["--kill-after-write", str(k)])
        if killed.returncode != -signal.SIGKILL:
            return None, "%s: the game was not killed after write %d (status %d)" % (name, k, killed.returncode)
        at_kill = records(os.path.join(folder, "preferences.json"))
        again = subprocess.run([game, "--headless", "--frames", "2", "--data-dir", folder], env=env,
                               capture_output=True, text=True)
        errors = [l for l in (again.stdout + again.stderr).splitlines() if l.startswith("error")]
        after = records(os.path.join(folder, "preferences.json"))
        wrong = list(errors) if again.returncode != 0 or errors else []
        haul = haul_of(at_kill)
        if haul_of(after):
            wrong.append("a haul is still waiting after the start")
        if haul:
            value, items = haul
            if after["PlayerData"]["MoneyCount"] != at_kill["PlayerData"]["MoneyCount"] + value:
                wrong.append("the waiting haul of %d was not paid at the start (money %d -> %d)" %
                             (value, at_kill["PlayerData"]["MoneyCount"], after["PlayerData"]["MoneyCount"]))
            if not all(after["AllObjects"]["AllObjects"][i] for i in items):
                wrong.append("the waiting haul's items were not recorded as found")
        elif figures(after)["money"] != figures(at_kill)["money"] or figures(after)["diamonds"] != figures(at_kill)["diamonds"]:
            wrong.append("the start changed the money or diamonds of a store with nothing waiting")
        problems += ["%s, killed after write %d: %s" % (name, k, why) for why in wrong]
    return (writes, session_deals, len(points), problems), None

def points_of(session):
    # Drawn here, in order, so that KILL_SEED repeats a run whatever the sessions' pace.
    def draw(writes):
        if per_session == "all":
            return list(range(1, writes + 1))
        return sorted(draws[session].sample(range(1, writes + 1), min(int(per_session), writes)))
    return draw

draws = [random.Random(rng.random()) for _ in sessions]
with concurrent.futures.ThreadPoolExecutor(max_workers=len(sessions)) as pool:
    results = list(pool.map(lambda i: play(sessions[i], points_of(i)), range(len(sessions))))
deals = kill_points = bad = 0
lines = []
for session, (result, failure) in zip(sessions, results):
    if failure:
        sys.exit(failure)
    writes, session_deals, killed, problems = result
    for line in problems:
        print(line)
    bad += len(problems)
    deals += session_deals
    kill_points += killed
    lines.append("%s %d writes (%d deals), %d killed" % (session[0], writes, session_deals, killed))
print("deals: %s" % "; ".join(lines))
print("%d deals written, %d kill points, %d inconsistent states (KILL_SEED=%s)" % (deals, kill_points, bad, seed))
if bad:
    sys.exit(1)
PY
