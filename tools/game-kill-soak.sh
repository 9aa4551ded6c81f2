#!/usr/bin/env bash
# Kills the real game, headless and playing by itself, at random moments mid-game, KILLS times
# (default 200) on one data folder, and checks after every kill what the next launch would find:
# a saved board that reads and resumes, or a fresh start after a game over; never a store that
# is inconsistent, a save older than one seen before (lost), or a file moved aside as damaged.
#   tools/game-kill-soak.sh [KILLS]
# Uses build/src/app/slidefall and build/tools/store-check/store-check (./test.sh builds both).
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-200}"
if ! [[ "$kills" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [KILLS]" >&2
    exit 2
fi
app=build/src/app/slidefall
check=build/tools/store-check/store-check
for binary in "$app" "$check"; do
    [ -x "$binary" ] || { echo "$binary is missing: run ./test.sh first" >&2; exit 1; }
done
export SLIDEFALL_ASSETS="${SLIDEFALL_ASSETS:-$PWD/assets}"

data="$(mktemp -d)"
logs="$(mktemp -d)"
trap 'rm -rf "$data" "$logs"' EXIT

resumed=0 fresh=0 inconsistent=0 lost=0 moved=0 exited=0
last_slides=-1
for ((kill = 1; kill <= kills; kill++)); do
    "$app" --headless --autoplay --frames 100000000 --seed "$kill" --data-dir "$data" \
        >"$logs/game.log" 2>&1 &
    game=$!
    # 0.3 to 2.3 s, at any millisecond: past the loading screen, at some frame of a game (the
    # playing game keeps to some 4000 frames a second), sometimes after its end.
    delay_ms=$((300 + RANDOM % 2000))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    if ! kill -KILL "$game" 2>/dev/null; then
        exited=$((exited + 1))
        echo "launch $kill: the game ended by itself before the kill" >&2
        tail -5 "$logs/game.log" >&2
    fi
    wait "$game" 2>/dev/null || true

    found="$("$check" "$data" || true)"
    case "$found" in
        "game slides="*)
            slides="${found#game slides=}"
            slides="${slides%% *}"
            if [ "$last_slides" -ge 0 ] && [ "$slides" -lt "$last_slides" ]; then
                lost=$((lost + 1))
                echo "kill $kill: $found after a save of $last_slides slides" >&2
            fi
            last_slides="$slides"
            resumed=$((resumed + 1))
            ;;
        fresh)
            last_slides=-1
            fresh=$((fresh + 1))
            ;;
        moved-aside*)
            moved=$((moved + 1))
            echo "kill $kill: $found" >&2
            break
            ;;
        *)
            inconsistent=$((inconsistent + 1))
            echo "kill $kill: $found" >&2
            ;;
    esac
done

echo "RESULT game_kills $((kill > kills ? kills : kill)) kills"
echo "RESULT game_resumed $resumed launches"
echo "RESULT game_fresh $fresh launches"
echo "RESULT game_inconsistent $inconsistent launches"
echo "RESULT game_lost $lost saves"
echo "RESULT game_moved_aside $moved files"
[ "$inconsistent" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$moved" -eq 0 ] && [ "$exited" -eq 0 ]
