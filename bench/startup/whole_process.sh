#!/usr/bin/env bash
# The whole program, from exec to exit, for a run of two frames (the second is the main
# menu's first that takes input): RUNS times on a fresh data folder and RUNS times on one
# holding a saved game. Prints the medians (and the spread) in milliseconds, of the wall
# clock and of the CPU time the program took (user and system), and the load. The data
# folders are made under $STARTUP_DIR (default: the system's temporary folder), so a run
# can be put on the disk the player's data would be on.
#
#   bench/startup/whole_process.sh [BUILD_DIR]        RUNS=21 by default
set -euo pipefail
bin="${1:-build/release}"
python3 - "$bin/storage-game" "${RUNS:-21}" "${STARTUP_DIR:-${TMPDIR:-/tmp}}" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, tempfile, time

game, runs, where = sys.argv[1], int(sys.argv[2]), sys.argv[3]
root = tempfile.mkdtemp(prefix="storage-startup-", dir=where)

cpu = []

def once(folder):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.perf_counter()
    subprocess.run([game, "--headless", "--frames", "2", "--data-dir", folder],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = (time.perf_counter() - started) * 1000.0
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000.0)
    return wall

def report(name, times, cpus):
    print("%-22s median %6.1f ms   min %6.1f   max %6.1f   CPU median %5.1f ms   (%d runs)" %
          (name, statistics.median(times), min(times), max(times), statistics.median(cpus), len(times)))

try:
    print("load %.1f %.1f %.1f" % os.getloadavg())
    fresh = [once(os.path.join(root, "fresh%d" % i)) for i in range(runs)]
    fresh_cpu = cpu[:]
    saved_folder = os.path.join(root, "saved")
    once(saved_folder)
    del cpu[:]
    saved = [once(saved_folder) for _ in range(runs)]
    report("fresh data folder", fresh, fresh_cpu)
    report("with a saved game", saved, cpu)
finally:
    shutil.rmtree(root, ignore_errors=True)
PY
