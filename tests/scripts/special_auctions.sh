#!/usr/bin/env bash
# A daily auction as a player at the third facility finds it: the map shows
# the daily auction ready and the weekly one waiting, the facility panel's
# ready page plays it, the visit runs and back on the map the daily auction
# waits for its next time, which the panel counts down; the city's own
# auction of collectibles opens its page too. Headless, then in a window under
# Xvfb; the store afterwards holds the next daily time and the energy paid.
source "$(dirname "$0")/lib/common.sh" "$1" special_auctions
shots="city_auctions_ready daily_ready daily_visit city_auctions_waiting daily_waiting city_auction"

# Past the lessons at City_01's third facility; the daily auction fell due an hour ago.
prepare() {
  "$bin/store-prep" "$1" lessons-done
  "$bin/store-prep" "$1" city City_01 3
  "$bin/store-prep" "$1" stamp 2 -60
}
new_player first
cp -r "$dir/first" "$dir/store"
prepare "$dir/store"
window=0
if have_window; then
  window=1
  cp -r "$dir/first" "$dir/window"
  prepare "$dir/window"
  window_game_beside window --check-layout --fixed-step --seed 4 --script "$here/special_auctions.txt" --screenshot-dir "$out-window" \
    --data-dir "$dir/window"
fi

game run --headless --check-layout --seed 4 --script "$here/special_auctions.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store"
expect_shots "$out" $shots

python3 - "$dir" "$bin/nrbf-dump" <<'PY'
import datetime, sys
import store
dir, dump = sys.argv[1], sys.argv[2]
stamps = store.slot(dir + "/store", "TimeStampData", dump)["TimeStampsArray"]
def when(entry):
    return datetime.datetime.fromisoformat(entry["text"][:19])
now = datetime.datetime.now()
daily, weekly = when(stamps[2]), when(stamps[1])
errors = []
# The daily schedule comes round at 10:00 on the day after it was played.
if daily.time() != datetime.time(10, 0) or not (now < daily <= now + datetime.timedelta(days=2)):
    errors.append("the next daily time %s is not the coming 10:00 after play" % daily)
if weekly.weekday() != 5 or weekly.time() != datetime.time(12, 0) or weekly <= now:
    errors.append("the weekly time %s is not a coming Saturday 12:00" % weekly)
before, after = (store.slot(dir + folder, "PlayerData", dump) for folder in ("/first", "/store"))
if after["EnergyCount"] != before["EnergyCount"] - 5:
    errors.append("energy %d after the daily GO, expected %d" % (after["EnergyCount"], before["EnergyCount"] - 5))
if errors:
    sys.exit("; ".join(errors))
print("the daily auction was played for its energy and waits for %s" % daily)
PY

[ "$window" = 1 ] || exit 0
window_game_done
expect_shots "$out-window" $shots
echo "the window run shows the same pages"
