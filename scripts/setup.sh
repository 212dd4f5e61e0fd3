#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

STORAGE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libstb-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  python3
)

missing=()
for p in "${STORAGE_PACKAGES[@]}" "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq "${missing[@]}"
  else
    echo "setup: missing packages. As root, run:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    echo "(one way, where sudo is installed: sudo sh -c 'apt-get update && apt-get install -y ${missing[*]}')"
    exit 1
  fi
fi
