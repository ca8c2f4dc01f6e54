# Sourced by run.sh and test.sh: moves to the checkout, installs what is
# missing, and points ccache at the checkout so that a fresh clone in another
# folder still hits the cache.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

bash scripts/setup.sh

export CCACHE_BASEDIR="$ROOT"
# The sanitizer build keeps line tables (-g1), for which ccache would hash
# the working directory too: a fresh clone would miss every object.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/markhost-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# The test programs share a precompiled header: ccache serves objects built
# with one when told that its time stamps and the macros it defines are
# part of what it hashes already.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

# configure BUILD_DIR [extra cmake arguments...]
configure() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache \
        "$@"
}
