#!/usr/bin/env bash
# Builds in Release and runs every benchmark program; each ends with "RESULT <name> <value> <unit>"
# lines. The game benchmark runs at 540 × 960 and 1080 × 1920, each beside the bare SDL2 program on
# the same renderer and target, and the start-up of the game beside the bare program's (both
# under SDL's dummy video and audio drivers); the ratios of game over bare close the output.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

ensure_packages
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(build_jobs)"
bench=build-release/bench
status=0
for program in "$bench"/bench_*; do
    [ -x "$program" ] || continue
    [ "$(basename "$program")" = bench_game ] && continue
    echo "== $(basename "$program")"
    "$program" --benchmark_min_time=0.2 --benchmark_color=false || status=1
done

# The value of RESULT line $1 in file $2.
result() { awk -v name="$1" '$1 == "RESULT" && $2 == name { print $3 }' "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for size in 540x960 1080x1920; do
    width=${size%x*}
    suffix=$([ "$width" = 540 ] && echo "" || echo "_$width")
    echo "== bench_game --size $size"
    "$bench"/bench_game --size "$size" | tee "$out/game_$width" || status=1
    echo "== bare_sdl2 --size $size"
    "$bench"/bare_sdl2 --size "$size" | tee "$out/bare_$width" || status=1
    echo "RESULT game_frame_p99_ratio$suffix $(ratio "$(result "game_frame_us_p99$suffix" "$out/game_$width")" "$(result "bare_frame_us_p99$suffix" "$out/bare_$width")") x"
    echo "RESULT game_rss_ratio$suffix $(ratio "$(result "game_rss_kib$suffix" "$out/game_$width")" "$(result "bare_rss_kib$suffix" "$out/bare_$width")") x"
done

# Exec to the first presented frame, five runs each, taken in turn; medians.
echo "== start-up (exec to first presented frame)"
data=$(mktemp -d)
for run in 1 2 3 4 5; do
    for program in game bare; do
        command=("$bench"/bare_sdl2 --first-frame-exit)
        [ "$program" = game ] && command=(build-release/src/app/slidefall --data-dir "$data" --first-frame-exit)
        start=$(date +%s%N)
        shown=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${command[@]}" 2>/dev/null |
            awk '/^first frame presented/ { print $4 }')
        echo $(((shown - start) / 1000)) >>"$out/start_$program"
    done
done
rm -rf "$data"
game_start=$(median <"$out/start_game")
bare_start=$(median <"$out/start_bare")
echo "RESULT game_startup_us $game_start us"
echo "RESULT bare_startup_us $bare_start us"
echo "RESULT startup_ratio $(ratio "$game_start" "$bare_start") x"
exit $status
