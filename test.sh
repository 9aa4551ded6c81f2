#!/usr/bin/env bash
# Builds the game and runs every test. --sanitize builds separately under ASan and UBSan;
# --fuzz [SECONDS] builds the fuzz targets with clang and runs each for SECONDS (default 30).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
    "") ;;
    --fuzz)
        exec scripts/fuzz.sh "${2:-30}"
        ;;
    --sanitize)
        build_dir=build-sanitize
        cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSLIDEFALL_SANITIZE=ON)
        ;;
    *)
        echo "usage: $0 [--sanitize | --fuzz [SECONDS]]" >&2
        exit 2
        ;;
esac

ensure_packages
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$(build_jobs)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(build_jobs)"
