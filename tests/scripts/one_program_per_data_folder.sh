#!/usr/bin/env bash
# Two programs started together on one data folder: one plays, the other is refused with a
# clear message and a failing status before it touches the store, and the store is whole.
source "$(dirname "$0")/lib/common.sh" "$1"

"$bin/storage-game" --headless --frames 1200 --data-dir "$dir/store" >"$dir/a.log" 2>&1 &
a=$!
"$bin/storage-game" --headless --frames 1200 --data-dir "$dir/store" >"$dir/b.log" 2>&1 &
b=$!
status_a=0; wait "$a" || status_a=$?
status_b=0; wait "$b" || status_b=$?

refused=0
for run in "a:$status_a" "b:$status_b"; do
  name=${run%%:*}; status=${run#*:}
  if [ "$status" -eq 3 ]; then
    grep -q "another program is already using the data folder \"$dir/store\"" "$dir/$name.log" ||
      { echo "run $name was refused without saying why:"; cat "$dir/$name.log"; exit 1; }
    refused=$((refused + 1))
  elif [ "$status" -ne 0 ]; then
    echo "run $name failed with status $status:"; cat "$dir/$name.log"; exit 1
  fi
done
[ "$refused" -eq 1 ] || { echo "$refused of the two runs were refused, expected one"; cat "$dir"/*.log; exit 1; }

python3 "$here/lib/whole_store_check.py" "$dir/store" "$bin/nrbf-dump" --alone
