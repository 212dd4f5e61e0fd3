#!/usr/bin/env bash
# The demo that ./run.sh plays without a display goes through to its end and
# leaves every screenshot it names.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin/storage-game" --headless --seed 4 --script data/scripts/demo.txt --screenshot-dir "$dir/shots" \
  --data-dir "$dir/save" >"$dir/run.log" 2>&1 || { cat "$dir/run.log"; exit 1; }
for shot in $(sed -n 's/^screenshot //p' data/scripts/demo.txt); do
  [ -s "$dir/shots/$shot.png" ] || { echo "the demo left no screenshot $shot"; exit 1; }
done
echo "the demo played through"
