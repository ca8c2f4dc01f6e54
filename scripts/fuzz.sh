#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang as libFuzzer programs
# (AddressSanitizer, UBSan, LeakSanitizer) in a build folder of their own and
# runs each for the given number of seconds (default 60), installing clang
# and libFuzzer when they are missing. Every target starts from its saved
# inputs (tests/data/fuzz) and the corpus of earlier runs, and reports the
# inputs it ran, its coverage and what it found. An input that crashed, trips
# a sanitizer, leaks, runs over 10 s or asks for more than 256 MB at once is
# kept in build-fuzz/findings/<target>/ and the script exits with 1.
#
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
SECONDS_EACH="${1:-60}"
if ! [[ "$SECONDS_EACH" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds per target]" >&2
    exit 2
fi
bash "$(dirname "${BASH_SOURCE[0]}")/setup.sh" clang libclang-rt-dev
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
BUILD="${MARKHOST_FUZZ_BUILD:-$ROOT/build-fuzz}"
JOBS="${MARKHOST_JOBS:-$(nproc)}"

configure "$BUILD" \
    -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARKHOST_SANITIZE=ON \
    -DMARKHOST_FUZZ=ON \
    -DMARKHOST_BENCH=OFF
# "<target> <folder>..." per line, written by tests/fuzz/CMakeLists.txt.
LIST="$BUILD/tests/fuzz/targets.txt"
mapfile -t TARGETS < <(cut -d' ' -f1 "$LIST")
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
rm -rf "$BUILD/findings"
found=0
printf '%-15s %10s %8s %7s %8s %8s  %s\n' target inputs "per s" corpus "cov" "peak MB" result
while read -r target folders; do
    read -r -a seeds <<<"$folders"
    corpus="$BUILD/corpus/$target"
    findings="$BUILD/findings/$target"
    log="$BUILD/logs/$target.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    status=0
    (cd "$BUILD/tests/fuzz" && "./$target" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 \
        -max_len=65535 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "${seeds[@]}") >"$log" 2>&1 || status=$?
    stat() { grep -a -m1 "^stat::$1:" "$log" | awk '{print $2}' || true; }
    cov=$(grep -a -Eo 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}' || true)
    result="nothing found"
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
        found=1
        result="FOUND (exit $status): $(ls "$findings" | tr '\n' ' ')see $log"
    fi
    printf '%-15s %10s %8s %7s %8s %8s  %s\n' "$target" "$(stat number_of_executed_units)" \
        "$(stat average_exec_per_sec)" "$(ls "$corpus" | wc -l)" "${cov:-?}" "$(stat peak_rss_mb)" "$result"
done <"$LIST"
exit "$found"
