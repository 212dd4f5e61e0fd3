#!/usr/bin/env bash
# A visit paused in the garage: the pause panel shows, nothing moves while it
# is open, and the visit goes on after resume.
source "$(dirname "$0")/lib/common.sh" "$1" garage_pause
game run --headless --seed 10 --script "$here/garage_pause.txt" --screenshot-dir "$out" --data-dir "$dir/store"
expect_shots "$out" before_pause paused paused_later resumed
cmp -s "$out/before_pause.png" "$out/paused.png" && { echo "the pause panel does not show"; exit 1; }
cmp -s "$out/paused.png" "$out/paused_later.png" || { echo "the garage moved while paused"; exit 1; }
cmp -s "$out/paused_later.png" "$out/resumed.png" && { echo "nothing goes on after resume"; exit 1; }
echo "the pause panel shows, the garage stands still while paused and goes on after resume"
