#!/usr/bin/env bash
# A short headless run leaves all eight saved slots, each a readable stream.
source "$(dirname "$0")/lib/common.sh" "$1"
"$bin/storage-game" --headless --frames 120 --data-dir "$dir" >/dev/null
python3 "$here/lib/whole_store_check.py" "$dir" "$bin/nrbf-dump"
