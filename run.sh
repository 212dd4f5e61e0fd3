#!/usr/bin/env bash
# Builds and starts the game: in a window when a display is present. Without
# one, and with no options given, it plays the scripted demo headless
# (data/scripts/demo.txt: the menu, a new player, the city, a garage visit and
# back) and says where its screenshots went; with options, it runs headless
# with them. `./run.sh --help` lists the options.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target storage-game

game=./build/release/storage-game
args=("$@")
headless=0
for a in "${args[@]}"; do
  case "$a" in
    --headless) headless=1 ;;
    --help|-h) exec "$game" --help ;;
  esac
done
# No sound device is not fatal: SDL falls back to its dummy driver.
if [ ! -e /dev/snd ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then
  export SDL_AUDIODRIVER=dummy
fi
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ ${#args[@]} -eq 0 ]; then
    # The demo plays on a save of its own: the player's saved game is left alone.
    demo=build/demo
    rm -rf "$demo"
    echo "run: no display found: playing the scripted demo data/scripts/demo.txt headless"
    echo "run: its saved game goes to $demo/save, its screenshots to $demo/screenshots"
    status=0
    "$game" --headless --seed 4 --script data/scripts/demo.txt --screenshot-dir "$demo/screenshots" \
      --data-dir "$demo/save" || status=$?
    shots=$(ls "$demo/screenshots" 2>/dev/null | wc -l)
    if [ "$status" -eq 0 ]; then
      echo "run: demo played through; $shots screenshots in $(pwd)/$demo/screenshots:"
    else
      echo "run: the demo stopped with status $status; $shots screenshots in $(pwd)/$demo/screenshots:"
    fi
    ls "$demo/screenshots" 2>/dev/null | sed 's/^/  /'
    echo "run: to play yourself, start it where a display is (taps are mouse clicks, Escape is the back key)"
    exit "$status"
  fi
  echo "run: no display found, running headless"
  args=(--headless "${args[@]}")
fi
exec "$game" "${args[@]}"
