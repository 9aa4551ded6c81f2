# Debian packages the game needs to build, test and run. Sourced by test.sh, play.sh and bench.sh.
SLIDEFALL_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
)

# Installs what is missing when running as root; otherwise names the exact command and stops.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${SLIDEFALL_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        echo "then run this command again." >&2
        exit 1
    fi
}

build_jobs() {
    nproc 2>/dev/null || echo 2
}
