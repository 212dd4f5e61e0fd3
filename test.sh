#!/usr/bin/env bash
# Builds everything and runs every test: the release build, then every test
# program again under the sanitisers (address, undefined).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh xvfb xauth
jobs=$(nproc)

# Built as every landing builds it, without precompiled headers: g++ 12 warns differently with
# them (a false array-bounds warning in std::string), and warnings are errors.
cmake --preset release -DSTORAGE_PCH=OFF >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" --timeout 300

cmake --preset asan -DSTORAGE_PCH=OFF >/dev/null
cmake --build --preset asan -j "$jobs" --target test_programs
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window tests stay out: their only reports are leaks inside libdbus and SDL. The
# script runs are the release build's.
ctest --test-dir build/asan -j "$jobs" --timeout 600 --output-on-failure -E "^SdlBackendTest|^script_"

# The fuzz targets as libFuzzer programs where clang has libFuzzer, each over its seed corpus
# (the runs above fed them their corpus through the plain driver already).
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if command -v clang++ >/dev/null && clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz -j "$jobs" --timeout 300
else
  echo "test.sh: no clang with libFuzzer; the fuzz targets ran through their corpus driver only"
fi
rm -rf "$probe"
echo "test.sh: all tests passed"
