#!/usr/bin/env bash
# Builds the game and runs every test. --sanitize builds separately under ASan and UBSan; --tsan
# builds the tests of the code that runs on more than one thread (the main-thread task queue, the
# store's writer, the pictures prepared ahead) under ThreadSanitizer and runs those; --fuzz
# [SECONDS] builds the fuzz targets with clang and runs each for SECONDS (default 30); --web builds
# the browser version and tests it under Node and in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
build_targets=()
test_filter=()
case "${1:-}" in
    "") ;;
    --web)
        exec scripts/web-test.sh
        ;;
    --fuzz)
        exec scripts/fuzz.sh "${2:-30}"
        ;;
    --sanitize)
        build_dir=build-sanitize
        cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSLIDEFALL_SANITIZE=ON)
        ;;
    --tsan)
        build_dir=build-tsan
        cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSLIDEFALL_TSAN=ON)
        build_targets=(--target tests_engine tests_services)
        test_filter=(-R '^(WriterThreadStoreTest|MainThreadTaskTest)[.]|^ImageCacheTest[.].*(Ahead|ReleasingOnePicture)')
        ;;
    *)
        echo "usage: $0 [--sanitize | --tsan | --fuzz [SECONDS] | --web]" >&2
        exit 2
        ;;
esac

ensure_packages
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$(build_jobs)" "${build_targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(build_jobs)" "${test_filter[@]}"
