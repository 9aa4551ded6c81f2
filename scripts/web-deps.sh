# The web build's libraries, built with Emscripten from Debian's source packages. Sourced by web.sh.
# Emscripten's own port cache is frozen and nothing is downloaded at build time, so SDL2 and its
# companions come from `apt-get source` through a private apt state whose deb-src entries are made
# from the machine's own apt sources. Everything lives in a cache folder outside the repository;
# each library is rebuilt only when its source version or its build flags change.

WEB_CACHE="${SLIDEFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/slidefall-web}"
WEB_PREFIX="$WEB_CACHE/prefix"
WEB_APT="$WEB_CACHE/apt"
# Emscripten's JavaScript tools need Debian's node modules (node-acorn), which a Node.js from
# elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Debian source package names, in build order.
WEB_SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer nlohmann-json3)

# Writes one deb-src entry for every enabled deb entry of the machine's apt sources, in both the
# one-line and the deb822 format.
web_write_deb_src() {
    local out="$WEB_APT/sources.list.d"
    rm -rf "$out"
    mkdir -p "$out"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$out/from-machine.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$out/$(basename "$file")"
    done
}

web_apt() {
    apt-get -q \
        -o Dir::Etc::SourceList=/dev/null \
        -o Dir::Etc::SourceParts="$WEB_APT/sources.list.d" \
        -o Dir::State::Lists="$WEB_APT/lists" \
        -o Dir::Cache="$WEB_APT/cache" \
        -o Debug::NoLocking=true \
        "$@"
}

# Fetches and unpacks every source package that is not in the cache yet.
web_fetch_sources() {
    mkdir -p "$WEB_APT/lists/partial" "$WEB_APT/cache/archives/partial" "$WEB_CACHE/src"
    local pkg need_update=1
    for pkg in "${WEB_SOURCES[@]}"; do
        [ -f "$WEB_CACHE/src/$pkg.dir" ] && continue
        if [ $need_update -eq 1 ]; then
            web_write_deb_src
            echo "web: reading the source package lists"
            web_apt update >"$WEB_CACHE/apt-update.log" 2>&1 ||
                echo "web: apt-get update reported errors (see $WEB_CACHE/apt-update.log)" >&2
            need_update=0
        fi
        echo "web: fetching the source of $pkg"
        rm -rf "$WEB_CACHE/src/$pkg"
        mkdir -p "$WEB_CACHE/src/$pkg"
        (cd "$WEB_CACHE/src/$pkg" && web_apt source "$pkg" >../"$pkg".log 2>&1) || {
            echo "web: apt-get source $pkg failed:" >&2
            tail -20 "$WEB_CACHE/src/$pkg.log" >&2
            return 1
        }
        local dir
        dir=$(find "$WEB_CACHE/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
        local dsc
        dsc=$(find "$WEB_CACHE/src/$pkg" -maxdepth 1 -name '*.dsc' | head -1)
        echo "$dir" >"$WEB_CACHE/src/$pkg.dir"
        sed -n 's/^Version: //p' "$dsc" | head -1 >"$WEB_CACHE/src/$pkg.version"
    done
}

web_source_dir() { cat "$WEB_CACHE/src/$1.dir"; }
web_source_version() { cat "$WEB_CACHE/src/$1.version"; }

# Configures, builds and installs one CMake project into the prefix unless its stamp is current.
web_cmake_dep() {
    local pkg=$1
    shift
    local stamp="$WEB_CACHE/stamps/$pkg"
    local key
    key="$(web_source_version "$pkg") $(emcc --version | sed -n 1p) $*"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
        return 0
    fi
    echo "web: building $pkg $(web_source_version "$pkg")"
    local build="$WEB_CACHE/build/$pkg"
    rm -rf "$build"
    mkdir -p "$build" "$WEB_CACHE/stamps"
    {
        emcmake cmake -S "$(web_source_dir "$pkg")" -B "$build" -G Ninja \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
            -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
            -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
            -DBUILD_SHARED_LIBS=OFF \
            "$@" &&
            cmake --build "$build" -j "$(build_jobs)" &&
            cmake --install "$build"
    } >"$WEB_CACHE/build/$pkg.log" 2>&1 || {
        echo "web: building $pkg failed:" >&2
        tail -30 "$WEB_CACHE/build/$pkg.log" >&2
        return 1
    }
    echo "$key" >"$stamp"
}

web_build_deps() {
    web_fetch_sources
    web_cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
        -DSDL_PTHREADS=OFF
    web_cmake_dep freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    web_cmake_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    web_cmake_dep libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    web_cmake_dep libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_CMD=OFF
    web_cmake_dep nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# Prints "name version" for every library of the web build.
web_dep_versions() {
    local pkg
    for pkg in "${WEB_SOURCES[@]}"; do
        echo "$pkg $(web_source_version "$pkg")"
    done
}
