#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer and runs each for SECONDS
# (default 30), a few at once, from its committed seeds. New inputs and any crash go to
# build-fuzz/work/<target>/, never into the repository.
#   scripts/fuzz.sh [SECONDS]       (also: ./test.sh --fuzz [SECONDS])
# FUZZ_JOBS sets how many targets run at once (default: the cores, at most 6). An input that takes
# over 120 s is a finding; the limit is generous because a shared machine can stall a process.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds="${1:-30}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS]   (a whole number of seconds per target)" >&2
    exit 2
fi

cxx="$(command -v clang++-14 || command -v clang++ || true)"
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
if [ -z "$cxx" ] || ! "$cxx" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "fuzzing skipped: no clang++ with libFuzzer (Debian: apt-get install clang-14 libfuzzer-14-dev)"
    exit 0
fi

build_dir=build-fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSLIDEFALL_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target fuzz_targets -j "$(build_jobs)"

jobs="${FUZZ_JOBS:-$(build_jobs)}"
[ "$jobs" -gt 6 ] && [ -z "${FUZZ_JOBS:-}" ] && jobs=6
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs one target; its log and findings stay in its work folder.
run_target() {
    local name="$1" seconds="$2" build_dir="$3"
    local work="$build_dir/work/$name"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/crashes"
    local dict=()
    [ -f "tests/fuzz/dict/$name.dict" ] && dict=("-dict=tests/fuzz/dict/$name.dict")
    "$build_dir/tests/fuzz/fuzz_$name" "$work/corpus" "tests/fuzz/corpus/$name" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/crashes/" >"$work/log" 2>&1 || echo "$?" >"$work/failed"
}
export -f run_target

targets=()
for corpus in tests/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at once"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$build_dir"

total=0
failures=0
for name in "${targets[@]}"; do
    work="$build_dir/work/$name"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
    crashes="$(find "$work/crashes" -type f | wc -l)"
    total=$((total + ${runs:-0}))
    if [ -f "$work/failed" ] || [ "$crashes" -gt 0 ]; then
        failures=$((failures + 1))
        echo "FUZZ $name: ${runs:-?} runs, FAILED ($crashes crash files; see $work/log)"
    else
        echo "FUZZ $name: $runs runs, 0 crashes"
    fi
done
echo "FUZZ total: $total runs, $failures targets failed"
[ "$failures" -eq 0 ]
