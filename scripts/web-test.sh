#!/usr/bin/env bash
# The web build's tests (./test.sh --web): the same seeds play the same games under Node as on the
# desktop, then the page in headless Chromium, served by ./web.sh --serve on localhost.
# With --if-available (CI) it skips, saying so, when this machine has no Emscripten or Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

if [ "${1:-}" = "--if-available" ]; then
    if ! command -v emcc >/dev/null || ! command -v node >/dev/null || [ ! -x /usr/bin/chromium ]; then
        echo "web tests SKIPPED: no Emscripten, Node.js or Chromium on this machine" \
            "(apt-get install emscripten chromium, then ./test.sh --web)"
        exit 0
    fi
fi

passed=0
failed=0
result() {
    if [ "$1" -eq 0 ]; then
        passed=$((passed + 1))
        echo "ok   $2"
    else
        failed=$((failed + 1))
        echo "FAIL $2"
    fi
}

site=$(./web.sh)
ensure_packages chromium
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(build_jobs)" --target slidefall-sim rowcatalog >/dev/null

# Same seeds, same games: the whole-game catalog (every move, score and board of 100 seeded bot
# games) and the row catalog come out of the browser build under Node exactly as on the desktop.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tools/slidefall-sim/slidefall-sim --write-catalog "$work/desktop.txt"
for engine in screen rules; do
    node build-web/tools/slidefall-sim/slidefall-sim.js --write-catalog "$work/web-$engine.txt" \
        --engine "$engine"
    cmp -s "$work/desktop.txt" "$work/web-$engine.txt"
    result $? "the seeded bot games play move for move the same under Node ($engine engine)"
done
node build-web/tools/rowcatalog/rowcatalog.js >"$work/rows.txt"
build/tools/rowcatalog/rowcatalog | cmp -s - "$work/rows.txt"
result $? "the row catalog comes out the same under Node"

# The page in a real browser, served as a player's browser would load it.
port=${SLIDEFALL_WEB_PORT:-$((20000 + RANDOM % 20000))}
SLIDEFALL_WEB_PORT=$port setsid ./web.sh --serve >build-web/serve.log 2>&1 &
server=$!
trap 'kill -- -"$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.2
done
shots=build-web/shots
set +e
node tests/web/browser_test.mjs "http://127.0.0.1:$port/" "$shots"
result $? "the page plays, stores and resumes in headless Chromium (screenshots in $shots)"
set -e
echo "served from $site"
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
