#!/usr/bin/env bash
# Builds in Release and runs every benchmark program; each ends with "RESULT <name> <value> <unit>" lines.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

ensure_packages
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(build_jobs)"
status=0
for program in build-release/bench/bench_*; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" --benchmark_min_time=0.2 --benchmark_color=false || status=1
done
exit $status
