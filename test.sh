#!/usr/bin/env bash
# Builds everything and runs every test: the release build, then the engine's
# routine and lifecycle tests (and the save formats) under the sanitisers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh xvfb xauth
jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" --timeout 300

cmake --preset asan >/dev/null
# Routines, lifecycle and the save formats: where memory faults would hide.
cmake --build --preset asan -j "$jobs" --target test_engine_core test_engine_serial test_core
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan -j "$jobs" --timeout 300 --output-on-failure -L "^(engine/core|engine/serial|core)$"
echo "test.sh: all tests passed"
