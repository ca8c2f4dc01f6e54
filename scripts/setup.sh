#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# and any packages given as arguments, asking apt only when something is
# missing. The fonts are those of an operator's PC for the scripts the
# program is tried with (colour emoji; Thai, Devanagari, Arabic, Myanmar,
# Khmer; CJK), so the benchmarks and the tests of drawing cost meet the
# glyphs the program really draws.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev libzint-dev libbenchmark-dev zlib1g-dev rapidjson-dev
    libzip-dev libxlsxwriter-dev valgrind
    fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei fonts-noto-mono
    fonts-noto-color-emoji fonts-noto-core fonts-lohit-deva
    qttranslations5-l10n
    iproute2 util-linux
    "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
