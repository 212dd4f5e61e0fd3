#!/usr/bin/env bash
# Builds and starts the game: in a window when a display is present, otherwise headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target storage-game

args=("$@")
headless=0
for a in "${args[@]}"; do [ "$a" = "--headless" ] && headless=1; done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found, running headless"
  args=(--headless "${args[@]}")
fi
# No sound device is not fatal: SDL falls back to its dummy driver.
if [ ! -e /dev/snd ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then
  export SDL_AUDIODRIVER=dummy
fi
exec ./build/release/storage-game "${args[@]}"
