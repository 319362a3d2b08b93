# Shared set-up of tools/run, tools/test and tools/bench: installs missing
# Debian packages, configures CMake (Release) into build/ and builds.
set -euo pipefail

WURZEL="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BAU="${TAMBERLINOX_BAU:-$WURZEL/build}"

PAKETE=(cmake g++ make qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
        qt6-translations-l10n libgl-dev xvfb xauth fonts-liberation fonts-dejavu-core imagemagick ccache poppler-utils)

pakete_installieren() {
    local fehlend=()
    for p in "${PAKETE[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            fehlend+=("$p")
        fi
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${fehlend[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${fehlend[@]}"
}

bauen() {
    pakete_installieren
    # ccache keeps rebuilds short; paths relative to the tree so that clones
    # of the project share one cache.
    export CCACHE_BASEDIR="$WURZEL"
    cmake -S "$WURZEL" -B "$BAU" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$BAU" -j "$(nproc 2>/dev/null || echo 2)"
}
