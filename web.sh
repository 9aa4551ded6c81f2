#!/usr/bin/env bash
# Builds the game for the browser and prints the folder to serve:
#   ./web.sh            installs what is missing, builds the libraries (once, cached) and the game
#   ./web.sh --serve    builds, then serves the page on http://localhost:${SLIDEFALL_WEB_PORT:-8021}/
# The toolchain is Debian's emscripten; SDL2 and its companions are built from Debian's source
# packages into ${XDG_CACHE_HOME:-~/.cache}/slidefall-web (see scripts/web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/web-deps.sh

serve=0
case "${1:-}" in
    "") ;;
    --serve) serve=1 ;;
    *)
        echo "usage: $0 [--serve]" >&2
        exit 2
        ;;
esac

SLIDEFALL_PACKAGES=(emscripten cmake ninja-build dpkg-dev python3 nodejs fonts-dejavu-core)
ensure_packages

web_build_deps >&2

build_dir=build-web
mkdir -p "$build_dir"
emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" >"$build_dir/configure.log" 2>&1 || {
    cat "$build_dir/configure.log" >&2
    exit 1
}
cmake --build "$build_dir" -j "$(build_jobs)" >&2

# The folder to serve: the page, its code and its data, nothing else.
site="$build_dir/site"
rm -rf "$site"
mkdir -p "$site"
for file in slidefall.html slidefall.js slidefall.wasm slidefall.data; do
    cp "$build_dir/src/platform/web/$file" "$site/"
done
mv "$site/slidefall.html" "$site/index.html"

total=0
for file in slidefall.wasm slidefall.data slidefall.js index.html; do
    size=$(gzip -9 -c "$site/$file" | wc -c)
    total=$((total + size))
    printf 'web: %-15s %8d bytes, %8d gzipped\n' "$file" "$(stat -c %s "$site/$file")" "$size" >&2
done
awk -v total="$total" 'BEGIN { printf "web: page size %d bytes gzipped (%.2f MB)\n", total, total / 1e6 }' >&2
realpath "$site"

if [ $serve -eq 1 ]; then
    port="${SLIDEFALL_WEB_PORT:-8021}"
    echo "web: serving http://localhost:$port/ (Ctrl-C stops)" >&2
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
