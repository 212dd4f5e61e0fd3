#!/usr/bin/env bash
# The main road on the screen shapes phones have (tall 9:19.5, 9:16, 2:3) and
# in a landscape window, in every language the game ships: at every
# screenshot the layout check must find no text that leaves its box or the
# screen, splits a word, lies across another or over a picture unbacked.
source "$(dirname "$0")/lib/common.sh" "$1" layout_sizes

declare -A locale=([English]=en_US.UTF-8 [Czech]=cs_CZ.UTF-8)
for texts in "$here"/../../data/Texts/*.txt; do
  language=$(basename "$texts" .txt)
  [ -n "${locale[$language]:-}" ] || { echo "no locale for the shipped language $language"; exit 1; }
done

pids=()
runs=()
for size in 540x1170 540x960 640x960 960x540; do
  for language in "${!locale[@]}"; do
    name="$language-$size"
    LANG=${locale[$language]} LC_ALL=${locale[$language]} \
      "$bin/storage-game" --headless --check-layout --window "$size" --seed 10 --script "$here/main_road.txt" \
      --screenshot-dir "$out/$name" --data-dir "$dir/$name" >"$dir/$name.log" 2>&1 &
    pids+=($!)
    runs+=("$name")
  done
done
failed=0
for k in "${!pids[@]}"; do
  if ! wait "${pids[$k]}"; then
    echo "${runs[$k]}:"
    grep -E "layout of|rror" "$dir/${runs[$k]}.log" || tail -5 "$dir/${runs[$k]}.log"
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "every screen of the main road reads well in ${#runs[@]} shapes and languages"
