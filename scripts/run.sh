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

# The program's working directory: what it reads at start is put there once
# and then left to whoever runs it (a changed title or logo stays).
RUN="$ROOT/run"
mkdir -p "$RUN/icon" "$RUN/config/Language"
for picture in logo.ico startLogo.png; do
    [ -e "$RUN/icon/$picture" ] || cp "$BUILD/resources/run/icon/$picture" "$RUN/icon/$picture"
done
[ -e "$RUN/icon/title.txt" ] || printf '%s' 'markhost' > "$RUN/icon/title.txt"
[ -e "$RUN/config/Language/Language.json" ] ||
    printf '%s\n' '{"Language": "Chinese_CN"}' > "$RUN/config/Language/Language.json"

cd "$RUN"
exec "$BUILD/markhost"
