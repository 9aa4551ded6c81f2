#!/usr/bin/env bash
# Builds the sound generator and rewrites every sound under assets/Audio/ (Ogg Vorbis).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target slidefall-soundgen -j "$(build_jobs)"
build/tools/soundgen/slidefall-soundgen assets/Audio
