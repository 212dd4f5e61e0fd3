#!/usr/bin/env bash
# Before and after pictures of the game's screens: builds the game at BEFORE
# (a git revision, by default the one before the visual style came in) and at
# the working tree, plays tools/screens/screens.txt in both, headless and in a
# window under Xvfb, and writes each screen with the old look at the left and
# the new at the right:
#   tools/screens/compare.sh [BEFORE] [OUT_DIR]
# OUT_DIR (default build/screens-compare) gets headless/NAME.png and window/NAME.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
before="${1:-$(git -C "$root" log --format=%H -n 1 --grep='rounded boxes with smooth edges')^}"
out="${2:-$root/build/screens-compare}"
script="$root/tools/screens/screens.txt"
seed=10
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build() {  # source folder, then more targets than the game
  (cd "$1" && cmake --preset release "${launcher[@]}" >/dev/null &&
    cmake --build --preset release -j "${JOBS:-3}" --target storage-game "${@:2}" >/dev/null)
}

rm -rf "$out"
mkdir -p "$out"
src="$out/before-src"
git -C "$root" worktree add --detach -f "$src" "$before" >/dev/null
trap 'git -C "$root" worktree remove --force "$src" >/dev/null 2>&1 || true' EXIT
echo "building the game at $(git -C "$root" log --format='%h %s' -n 1 "$before")"
build "$src"
echo "building the working tree"
build "$root" side-by-side

play() {  # binary, shots folder, window or headless
  local data
  data=$(mktemp -d)
  if [ "$3" = window ]; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp" \
      "$1" --fixed-step --seed "$seed" --script "$script" --screenshot-dir "$2" --data-dir "$data" >"$2.log" 2>&1
  else
    "$1" --headless --seed "$seed" --script "$script" --screenshot-dir "$2" --data-dir "$data" >"$2.log" 2>&1
  fi || echo "the run into $2 ended with an error (see $2.log)"
  rm -rf "$data"
}

modes=(headless)
if command -v xvfb-run >/dev/null; then modes+=(window); else echo "xvfb-run is not installed: no window pictures"; fi
for mode in "${modes[@]}"; do
  play "$src/build/release/storage-game" "$out/before-$mode" "$mode"
  play "$root/build/release/storage-game" "$out/after-$mode" "$mode"
  mkdir -p "$out/$mode"
  for shot in "$out/after-$mode"/*.png; do
    name=$(basename "$shot")
    if [ -f "$out/before-$mode/$name" ]; then
      "$root/build/release/side-by-side" "$out/before-$mode/$name" "$shot" "$out/$mode/$name"
    else
      echo "no before picture of $name ($mode)"
    fi
  done
done
for mode in "${modes[@]}"; do echo "before | after pictures: $out/$mode"; done
