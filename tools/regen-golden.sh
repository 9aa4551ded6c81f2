#!/usr/bin/env bash
# Rewrites the golden row catalog and the whole-game catalog after an intended change to the rules or tables; review the diff
# before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(build_jobs)" --target rowcatalog slidefall-sim
mkdir -p tests/models/golden
build/tools/rowcatalog/rowcatalog --regen tests/models/golden/row_catalog.txt
build/tools/slidefall-sim/slidefall-sim --write-catalog tests/models/golden/game_catalog.txt
git --no-pager diff --stat -- tests/models/golden/ || true
