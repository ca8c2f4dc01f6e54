#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs
# every test. The tests run inside a private network namespace when the
# machine allows one, so nothing can leave the machine even by mistake.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

bash scripts/setup.sh

export CCACHE_BASEDIR="$ROOT"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/markhost-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
BUILD="${MARKHOST_TEST_BUILD:-$ROOT/build-test}"
JOBS="$(nproc)"

cmake -S . -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DMARKHOST_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS="-O1"
cmake --build "$BUILD" -j "$JOBS"

run_ctest="cd '$BUILD' && ctest --output-on-failure -j $JOBS $*"
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
    unshare -n bash -c "ip link set lo up && $run_ctest"
elif unshare -rn true 2>/dev/null; then
    unshare -rn bash -c "ip link set lo up && $run_ctest"
else
    echo "note: no private network namespace here; running the tests in the normal one"
    bash -c "$run_ctest"
fi
