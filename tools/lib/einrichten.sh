# Shared set-up of tools/run, tools/test, tools/bench and tools/fuzz: installs
# missing Debian packages, configures CMake (Release) into build/ and builds;
# the checking build (sanitizers, fuzz targets) goes into build-san/.
set -euo pipefail

WURZEL="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BAU="${TAMBERLINOX_BAU:-$WURZEL/build}"
SAN_BAU="${TAMBERLINOX_SAN_BAU:-$WURZEL/build-san}"

PAKETE=(cmake g++ make qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
        qt6-translations-l10n libgl-dev xvfb xauth fonts-liberation fonts-dejavu-core imagemagick ccache
        poppler-utils clang libclang-rt-dev llvm zlib1g-dev xdotool openbox)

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

# The checking build: clang with AddressSanitizer and UndefinedBehaviorSanitizer
# for the library, the program and the tests, plus the fuzz targets (libFuzzer).
# Extra arguments go to the build (for example --target fuzz_katalog).
san_bauen() {
    pakete_installieren
    export CCACHE_BASEDIR="$WURZEL"
    cmake -S "$WURZEL" -B "$SAN_BAU" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
        -DTAMBERLINOX_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$SAN_BAU" -j "$(nproc 2>/dev/null || echo 2)" "$@"
}

# Any sanitizer report ends the process with an error and a symbolised stack.
# "sanitizer_umgebung x11" is for the program on an X display:
# libxkbcommon-x11 hands strndup() names that end at their length, not at a
# terminating zero, which strict_string_checks reports as an overflow inside
# that library; that one check is off there, every other one stays.
sanitizer_umgebung() {
    local streng=1
    [ "${1:-}" = "x11" ] && streng=0
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=$streng:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$WURZEL/tools/lib/lsan.supp:print_suppressions=0"
    if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
        export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
    fi
}
