#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments never leaves a broken store: after every kill
# the store is absent or a JSON object of strings, every saved slot in it decodes as its
# record, and the game starts on it again without an error. The kills fall into a first start
# (the first-run records written), into a start with a save (everything saved again when the
# run ends) and into a new player's first minutes (a save at each step).
#
#   store_survives_kills.sh BUILD_DIR       KILLS=30 by default (ctest runs this short form)
#   KILLS=250 KILL_SEED=7 tests/scripts/store_survives_kills.sh build/release   (the long form)
source "$(dirname "$0")/lib/common.sh" "$1"
python3 "$here/lib/kill_runs.py" "$bin" "$here/kill_session.txt" "$dir" "${KILLS:-30}" "${KILL_SEED:-$RANDOM}"
