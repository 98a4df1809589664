#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing), then configures and builds.
#   scripts/setup.sh                 install and build (release preset)
#   scripts/setup.sh --test          ... then run the test suite
#   scripts/setup.sh --preset asan   choose the CMake preset (debug, release, asan)
#   scripts/setup.sh --no-install    skip the package step
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=release
run_tests=0
install=1
while [ $# -gt 0 ]; do
    case "$1" in
        --test) run_tests=1 ;;
        --preset) preset="$2"; shift ;;
        --no-install) install=0 ;;
        *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/scripts/packages.txt")
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "setup.sh: installing ${missing[*]}"
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

[ "$install" = 1 ] && install_packages

cd "$here"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
if [ "$run_tests" = 1 ]; then
    ctest --preset "$preset" -j "$(nproc)"
fi
