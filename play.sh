#!/usr/bin/env bash
# Installs what the game needs (as root; otherwise prints the apt-get line), builds it in Release
# and opens the game window. Extra arguments go to the game, for example --seed 7.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
    echo "Run it from a desktop session, or under a virtual display: xvfb-run ./play.sh" >&2
    echo "To look at the game without a window, build and run it headless:" >&2
    echo "  build-release/src/app/slidefall --headless --frames 600 --screenshot frame.png" >&2
    exit 1
fi

ensure_packages
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target slidefall -j "$(build_jobs)"
exec build-release/src/app/slidefall "$@"
