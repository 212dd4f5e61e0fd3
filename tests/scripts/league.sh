#!/usr/bin/env bash
# The league seen by a player at the third city whose first league has just
# ended: the results page with its prize, the claim, the standings of the
# off-season. Headless, then in a window under Xvfb; the store afterwards holds
# the prize and the off-season's state.
source "$(dirname "$0")/lib/common.sh" "$1" league
shots="city_league league_results league_standings"

# A store at City_03 whose league has ended with a score of 9000.
new_player first
python3 "$here/lib/plant.py" "$dir/first/preferences.json" CityData 1 "<i=2" >/dev/null  # City_03
# The league: FirstTimeFinished, a score of 9000, off-season.
python3 "$here/lib/plant.py" "$dir/first/preferences.json" leagueData 2 "<i=3" "<i=9000" "<?=false" >/dev/null
cp -r "$dir/first" "$dir/store"
cp -r "$dir/first" "$dir/window"

game run --headless --check-layout --seed 4 --script "$here/league.txt" --screenshot-dir "$out" --data-dir "$dir/store"
expect_shots "$out" $shots

python3 "$here/lib/league_check.py" "$dir" "$bin/nrbf-dump"

have_window || exit 0
window_game window --fixed-step --seed 4 --script "$here/league.txt" --screenshot-dir "$out-window" --data-dir "$dir/window"
expect_shots "$out-window" $shots
echo "the window run shows the same pages"
