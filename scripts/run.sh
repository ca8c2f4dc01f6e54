#!/usr/bin/env bash
# Installs what is missing, builds an optimised program and starts it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

bash scripts/setup.sh

export CCACHE_BASEDIR="$ROOT"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/markhost-ccache}"
BUILD="$ROOT/build-release"

cmake -S . -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DMARKHOST_BENCH=OFF
cmake --build "$BUILD" -j "$(nproc)"

if [ ! -x "$BUILD/markhost" ]; then
    echo "Built the core library and tools; the program itself (the main window) is not there yet."
    echo "The fake printer for trying it by hand: $BUILD/tools/fake-printer"
    exit 0
fi
mkdir -p "$ROOT/run"
cd "$ROOT/run"
exec "$BUILD/markhost"
