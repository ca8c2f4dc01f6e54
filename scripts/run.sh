#!/usr/bin/env bash
# Installs what is missing, builds an optimised program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
BUILD="$ROOT/build-release"

configure "$BUILD" \
    -DCMAKE_BUILD_TYPE=Release \
    -DMARKHOST_TESTS=OFF \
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
