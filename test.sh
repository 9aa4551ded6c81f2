#!/usr/bin/env bash
# Builds the game and runs every test. --sanitize builds separately under ASan and UBSan; --web
# builds the browser version and tests it under Node and in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
    "") ;;
    --web)
        exec scripts/web-test.sh
        ;;
    --sanitize)
        build_dir=build-sanitize
        cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSLIDEFALL_SANITIZE=ON)
        ;;
    *)
        echo "usage: $0 [--sanitize | --web]" >&2
        exit 2
        ;;
esac

ensure_packages
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$(build_jobs)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(build_jobs)"
