# Sourced by the scripts beside it. Everything here writes to standard error, so that a script's
# standard output is that of its job alone.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(
    g++ cmake ninja-build pkg-config
    qtbase5-dev libqt5svg5 fonts-wqy-microhei
    libthrift-dev libboost-dev thrift-compiler
    libjsoncpp-dev libminizip-dev zlib1g-dev
    libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
)

# The comment at the top of the script.
usage() {
    sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
}

# answer_help ARGUMENT...: when one of them asks for help, prints the usage and ends the script,
# before anything is installed or built.
answer_help() {
    local argument
    for argument in "$@"; do
        if [[ $argument == --help || $argument == -h ]]; then
            usage
            exit 0
        fi
    done
}

# refuse REASON: says why and gives the usage on standard error, and ends the script with status 2,
# before anything is installed, built or changed.
refuse() {
    {
        echo "scripts/${0##*/}: $1"
        usage
    } >&2
    exit 2
}

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing missing packages: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq -y --no-install-recommends "${missing[@]}"
} >&2 </dev/null

# build PRESET [TARGET...]
build() (
    local preset=$1
    shift
    install_packages "${build_packages[@]}"
    cd "$root"
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
) >&2 </dev/null
