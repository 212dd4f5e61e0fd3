#!/usr/bin/env bash
# The demo that ./run.sh plays without a display goes through to its end and
# leaves every screenshot it names.
source "$(dirname "$0")/lib/common.sh" "$1"
game run --headless --seed 4 --script data/scripts/demo.txt --screenshot-dir "$dir/shots" --data-dir "$dir/save"
expect_shots "$dir/shots" $(sed -n 's/^screenshot //p' data/scripts/demo.txt)
echo "the demo played through"
