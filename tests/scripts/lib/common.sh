# Set-up shared by the script tests. Each sources it first:
#   source "$(dirname "$0")/lib/common.sh" "$1" [NAME]
# It sets bin (the build folder), here (the scripts' folder), dir (a scratch folder removed at
# exit) and, given a NAME, out (test-output/NAME, emptied together with NAME-window).
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir=$(mktemp -d)
export PYTHONPATH="$here/lib${PYTHONPATH:+:$PYTHONPATH}"
if [ -n "${2:-}" ]; then
  out="$bin/test-output/$2"
  rm -rf "$out" "$out-window"
fi

# Everything this test started goes with it. xvfb-run is a plain sh script: killed, it leaves
# its Xvfb behind, and that server keeps every descriptor the test had open (a lock, a pipe).
stop_tree() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do stop_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
finish() {
  local children child
  children=$(pgrep -P $$ 2>/dev/null || true)
  for child in $children; do stop_tree "$child"; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT
# A signal (ctest's timeout, a kill) ends the test at once, through finish: the runs below are
# waited for, not run in the foreground, so bash takes the signal while they still run.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# game LOG ARGS...: the game with ARGS, its output in $dir/LOG.log, shown when it fails.
game() {
  local log="$dir/$1.log" pid
  shift
  "$bin/storage-game" "$@" >"$log" 2>&1 &
  pid=$!
  wait "$pid" || { cat "$log"; exit 1; }
}

# own_data: the game runs on a copy of data/ in $dir/data, for the test to change.
own_data() {
  cp -r "$here/../../data" "$dir/data"
  export STORAGE_DATA_DIR="$dir/data"
}

# new_player STORE: a store as a new player's first start leaves it, to compare against.
new_player() {
  game "$1" --headless --frames 2 --data-dir "$dir/$1"
}

# expect_shots FOLDER SHOT...: every named screenshot was taken.
expect_shots() {
  local folder="$1" shot
  shift
  for shot in "$@"; do
    [ -s "$folder/$shot.png" ] || { echo "no screenshot $shot in $folder"; exit 1; }
  done
}

# have_window: whether xvfb-run can give the window backend a display (says so when not).
have_window() {
  command -v xvfb-run >/dev/null && return 0
  echo "xvfb-run is not installed: the window run is skipped"
  return 1
}

# window_game LOG ARGS...: the game with ARGS in a window under a fresh Xvfb of a phone-sized
# screen, its output in $dir/LOG.log; it must really have had a display.
window_game() {
  local log="$dir/$1.log" pid
  shift
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" "$bin/storage-game" "$@" \
    >"$log" 2>&1 &
  pid=$!
  wait "$pid" || { cat "$log"; exit 1; }
  if grep -q "running headless" "$log"; then
    echo "the window run found no display"
    cat "$log"
    exit 1
  fi
}

# window_game_beside LOG ARGS...: window_game in the background, beside a headless run;
# window_game_done waits for it (and fails as it would have).
window_game_beside() {
  window_game "$@" &
  window_pid=$!
}
window_game_done() {
  wait "$window_pid"
}

# same_shots SHOT...: the window run left the same pictures as the headless one.
same_shots() {
  local shot
  for shot in "$@"; do
    cmp -s "$out/$shot.png" "$out-window/$shot.png" ||
      { echo "the window run's $shot differs from the headless one"; exit 1; }
  done
  echo "the window run gives the same screens"
}
