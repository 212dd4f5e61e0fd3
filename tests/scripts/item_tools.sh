#!/usr/bin/env bash
# The item tools on a copy of data/: the id check finds a planted repeat and names both items,
# the free id, names, a model database from a group tree, one item placed in the test garage,
# pictures that match the shipped ones, the material clean-up, and every refusal: a path out of
# the data folder, a folder that is not one, bad input. The real data folder is never touched.
source "$(dirname "$0")/lib/common.sh" "$1" item_tools
tool="$bin/item-tools"
data="$dir/data"
cp -r "$here/../../data" "$data"
before=$(cd "$here/../.." && find data -type f -newer "$data" 2>/dev/null | wc -l)

expect() {  # expect STATUS TEXT COMMAND...: the status, and TEXT in its output
  local want="$1" text="$2" got=0
  shift 2
  "$@" >"$dir/out.txt" 2>&1 || got=$?
  [ "$got" -eq "$want" ] || { echo "status $got, not $want: $*"; cat "$dir/out.txt"; exit 1; }
  grep -qF -- "$text" "$dir/out.txt" || { echo "no \"$text\" from: $*"; cat "$dir/out.txt"; exit 1; }
}

expect 0 "every ObjectID used once" "$tool" "$data" check-ids
expect 0 "oldWooden_chair -> Old Wooden Chair" "$tool" "$data" name oldWooden_chair
free=$("$tool" "$data" free-id)
[[ "$free" =~ ^[0-9]+$ ]] && [ "$free" -ge 1 ] || { echo "free-id printed \"$free\""; exit 1; }
grep -q "\"ObjectID\": $free," "$data"/items/*.json && { echo "free-id $free is taken"; exit 1; }

# A repeat planted in a copy: both items are named.
python3 - "$data/items/Toys.json" <<'PY'
import json, sys
path = sys.argv[1]
items = json.load(open(path))
items[1]["ObjectID"] = items[0]["ObjectID"]
json.dump(items, open(path, "w"))
print(items[0]["id"], items[1]["id"], file=open(path + ".names", "w"))
PY
read -r first second <"$data/items/Toys.json.names"
expect 1 "and $second" "$tool" "$data" check-ids
grep -qF "used by $first" "$dir/out.txt" || { echo "the repeat does not name $first"; cat "$dir/out.txt"; exit 1; }
echo '[{"id": "Broken"}]' >"$data/items/Broken.json"
expect 2 "items/Broken.json[0]" "$tool" "$data" check-ids
rm "$data/items/Broken.json"

# A model database from a tree of groups, then a group of the same name replaced.
cat >"$data/models/tree.json.in" <<'JSON'
{"Name": "Toys", "AllStorageObjects": ["Bunny"], "SubGroups": [{"Name": "Small", "AllStorageObjects": ["Candle", "Books"], "SubGroups": []}]}
JSON
mkdir -p "$data/authoring" && mv "$data/models/tree.json.in" "$data/authoring/Toys.json"
expect 0 "added group \"Toys\" in authoring/Models.json; the database lists 3 models" \
  "$tool" "$data" gather-models authoring/Toys.json authoring/Models.json
expect 0 "replaced group \"Toys\"" "$tool" "$data" gather-models authoring/Toys.json authoring/Models.json
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); assert d['AllStorageObjects']==['Bunny','Candle','Books'], d" \
  "$data/authoring/Models.json"
echo '{"Name": "Bad", "AllStorageObjects": ["No_Such_Model"]}' >"$data/authoring/Bad.json"
expect 2 "no model file for Bad: No_Such_Model" "$tool" "$data" gather-models authoring/Bad.json authoring/Models.json

# One item alone in the test garage, with its picture.
expect 0 "test-place: Buddha (\"Buddha\") takes 2 cells" "$tool" "$data" test-place Buddha authoring/Buddha.png
[ -s "$data/authoring/Buddha.png" ] || { echo "no test-place picture"; exit 1; }
expect 2 "no item \"Nothing\"" "$tool" "$data" test-place Nothing

# Pictures: the same bytes as the shipped ones.
rm "$data/pictures/items/Buddha.png" "$data/pictures/items/Bicycle.png"
expect 0 "2 pictures written" "$tool" "$data" photograph Buddha Bicycle
cmp "$data/pictures/items/Buddha.png" "$here/../../data/pictures/items/Buddha.png"
cmp "$data/pictures/items/Bicycle.png" "$here/../../data/pictures/items/Bicycle.png"

# The clean-up makes a colour with alpha 0 opaque and leaves every other byte as it was.
sed -i 's/"colour": "#D4A62A"/"colour": "#D4A62A00"/' "$data/models/Buddha.json"
sed -i 's/"colour": "#8D6E00"/"colour": "#8D6E0080"/' "$data/models/Buddha.json"
expect 0 "made opaque in 1 model(s)" "$tool" "$data" clean-materials
grep -q "Alpha is bad: 128" "$dir/out.txt" || { echo "no warning for the half-transparent colour"; cat "$dir/out.txt"; exit 1; }
sed 's/"#8D6E0080"/"#8D6E00"/' "$data/models/Buddha.json" | cmp - "$here/../../data/models/Buddha.json"

# Refusals: out of the data folder, not a data folder, bad arguments.
expect 2 "leaves the data folder" "$tool" "$data" gather-models ../tree.json authoring/Models.json
expect 2 "leaves the data folder" "$tool" "$data" gather-models authoring/Toys.json /tmp/Models.json
expect 2 "would leave the data folder" "$tool" "$data" test-place Buddha ../../escape.png
expect 2 "would leave the data folder" "$tool" "$data" photograph ../../etc/passwd
expect 2 "is not a data folder" "$tool" "$dir" check-ids
expect 2 "usage:" "$tool" "$data" frobnicate
[ ! -e "$dir/escape.png" ] && [ ! -e "$dir/tree.json" ] || { echo "a file was written outside the data folder"; exit 1; }

after=$(cd "$here/../.." && find data -type f -newer "$data" 2>/dev/null | wc -l)
[ "$before" -eq "$after" ] || { echo "the project's data folder was changed"; exit 1; }
echo "item tools: all checks passed"
