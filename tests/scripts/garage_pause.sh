#!/usr/bin/env bash
# A visit paused in the garage: the pause panel shows, nothing moves while it
# is open, and the visit goes on after resume.
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out="$bin/test-output/garage_pause"
rm -rf "$out"
"$bin/storage-game" --headless --seed 10 --script "$here/garage_pause.txt" --screenshot-dir "$out" \
  --data-dir "$dir/store" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in before_pause paused paused_later resumed; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
cmp -s "$out/before_pause.png" "$out/paused.png" && { echo "the pause panel does not show"; exit 1; }
cmp -s "$out/paused.png" "$out/paused_later.png" || { echo "the garage moved while paused"; exit 1; }
cmp -s "$out/paused_later.png" "$out/resumed.png" && { echo "nothing goes on after resume"; exit 1; }
echo "the pause panel shows, the garage stands still while paused and goes on after resume"
