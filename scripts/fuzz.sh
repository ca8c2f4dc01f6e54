#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang as libFuzzer programs
# (AddressSanitizer, UBSan, LeakSanitizer) in a build folder of their own and
# runs each for the given number of seconds (default 60), installing clang
# and libFuzzer when they are missing. Every target starts from its saved
# inputs (tests/data/fuzz) and the corpus of earlier runs, and reports the
# inputs it ran, its coverage and what it found.
#
# A target runs in libFuzzer's fork mode, as many jobs at once as
# MARKHOST_JOBS says (the build uses as many; default: every core), and goes
# on after a finding until its time is up: an input that crashed, tripped a
# sanitizer, leaked, ran over 10 s or asked for more than 256 MB at once is
# kept in build-fuzz/findings/<target>/, and once every target has run the
# script lists them all and exits with 1. Each target takes inputs up to its
# own largest size (tests/fuzz/CMakeLists.txt).
#
# A fault of the harness itself is told apart from a finding in the program:
# a sanitizer report whose stack runs through the harness's mutator
# (JsonMutator, libFuzzer's mutation) is the harness's, and every input kept
# is run once more alone; one that then runs clean (the empty input libFuzzer
# saves for a fault outside any input, say) is no finding in the program.
# Such faults are listed apart, under build-fuzz/findings/<target>/harness/,
# and alone they make the script exit with 3.
#
#   MARKHOST_JOBS=3 scripts/fuzz.sh [seconds per target]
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
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "MARKHOST_JOBS must be a positive number" >&2
    exit 2
fi

configure "$BUILD" \
    -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARKHOST_SANITIZE=ON \
    -DMARKHOST_FUZZ=ON \
    -DMARKHOST_BENCH=OFF
BUILD="$(cd "$BUILD" && pwd)"
# "<target> <largest input> <folder>..." per line, written by
# tests/fuzz/CMakeLists.txt.
LIST="$BUILD/tests/fuzz/targets.txt"
mapfile -t TARGETS < <(cut -d' ' -f1 "$LIST")
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"

# The targets keep the program's folders in a temporary directory, where
# every record syncs its profile file at each save: on a disk the syncs took
# most of an input's time, so the directory goes into memory (/dev/shm) where
# the system has it. A job that crashed leaves its directory behind; all go
# at the end.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    RUN_TMP="$(mktemp -d /dev/shm/markhost-fuzz.XXXXXX)"
    trap 'rm -rf "$RUN_TMP"' EXIT
    export TMPDIR="$RUN_TMP"
fi

export QT_QPA_PLATFORM=offscreen
# AddressSanitizer holds freed memory back for 256 MB by default before it
# hands it out again, so that a use after free finds it poisoned. An input of
# the targets frees tens of megabytes in many small pieces, and new memory
# each time instead of memory still in the cache took two thirds of an
# input's time: 16 MB still hold what an input freed last, where a use after
# free most often reaches.
#
# It also keeps the stack of every allocation, 30 calls deep by default, for
# a report of memory used after it was freed; the record hub that the reply
# and profile targets build for each input makes some ten thousand
# allocations, and keeping their stacks took a tenth of an input's time. Ten
# calls still name the code that allocated; the replay of a saved input in
# the test command's build shows them whole.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:malloc_context_size=10"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
rm -rf "$BUILD/findings"
found=0
harness_faults=0
summary=()
harness_summary=()
# Whether a sanitizer report's stack runs through the harness's own
# mutation, not through the program.
in_harness() {
    grep -q -a -E 'JsonMutator|LLVMFuzzerCustomMutator|fuzzer::MutationDispatcher' "$1"
}
# Whether the input, run once alone as the fuzzer ran it, still fails.
reproduces() {
    local target="$1" input="$2"
    ! "$BUILD/tests/fuzz/$target" -runs=1 -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 "$input" \
        >"$input.replay.log" 2>&1
}
printf '%-15s %10s %8s %7s %8s %8s %16s  %s\n' target inputs "per s" corpus cov ft "oom/time/crash" result
while read -r target maxlen folders; do
    read -r -a seeds <<<"$folders"
    corpus="$BUILD/corpus/$target"
    findings="$BUILD/findings/$target"
    log="$BUILD/logs/$target.log"
    # The sanitizers' reports, whole, one file a process (<report>.<pid>):
    # fork mode keeps only their first line in its log, and a fault outside
    # any input (at a job's end, say), saved as the empty input, left no
    # trace of where it was.
    report="$BUILD/logs/$target.report"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    rm -f "$report".*
    dict=()
    if [ -f "$ROOT/tests/fuzz/$target.dict" ]; then
        dict=(-dict="$ROOT/tests/fuzz/$target.dict")
    fi
    status=0
    # By its absolute path: fork mode starts every job by the path it was
    # given. The targets keep their own files in a temporary folder.
    #
    # An input near the program's bounds (a message of three of the largest
    # sheets) takes a hundred times as long as most; mutated, it stays as
    # slow, and the fuzzer chose such inputs as often as any, which held the
    # message and profile targets to half of their inputs a second. Chosen
    # less often the slower they are (-entropic_scale_per_exec_time), they
    # are still tried, and the targets reach more in the same time.
    ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$report" UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$report" \
        "$BUILD/tests/fuzz/$target" \
        -fork="$JOBS" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -entropic_scale_per_exec_time=1 \
        -max_total_time="$SECONDS_EACH" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 \
        -max_len="$maxlen" -artifact_prefix="$findings/" "${dict[@]}" \
        "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
    # Fork mode's progress lines: "#<runs>: cov: <n> ft: <n> corp: <n> exec/s <n>
    # oom/timeout/crash: <o>/<t>/<c> time: <s>s job: <n> dft_time: <n>".
    last=$(grep -a -E '^#[0-9]+: cov: ' "$log" | tail -1 || true)
    field() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) { print $(i + 1); exit } }' <<<"$last"; }
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    # Inputs a second over the whole run: the line's exec/s is the last job's
    # alone.
    seconds=$(field time: | tr -d s)
    rate="?"
    if [[ "$runs" =~ ^[0-9]+$ ]] && [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
        rate=$((runs / seconds))
    fi
    result="nothing found"
    # A process that only warned (the symbolizer's buffer too small for a
    # long name, as libFuzzer names each new function) left no report; one
    # with an error or a stack (a time-out's, an allocation over the limit)
    # did. A report whose stack runs through the harness's mutation is the
    # harness's.
    reports=()
    harness=()
    for file in "$report".*; do
        if [ -e "$file" ] && ! grep -q -a -E 'ERROR|runtime error|^ *#[0-9]+ 0x' "$file"; then
            rm -f "$file"
        elif [ -e "$file" ] && in_harness "$file"; then
            harness+=("$file")
        elif [ -e "$file" ]; then
            reports+=("$file")
        fi
    done
    # Every input kept runs once more alone: one that runs clean is no
    # finding in the program, and goes among the harness's faults.
    inputs=()
    for file in "$findings"/*; do
        [ -f "$file" ] || continue
        case "$file" in *.replay.log) continue ;; esac
        if reproduces "$target" "$file"; then
            inputs+=("$file")
        else
            mkdir -p "$findings/harness"
            mv "$file" "$file.replay.log" "$findings/harness/"
            harness+=("$findings/harness/$(basename "$file") (runs clean alone)")
        fi
    done
    # The fuzzer's own exit status says only that something was found.
    program=0
    if [ "${#inputs[@]}" -ne 0 ] || [ "${#reports[@]}" -ne 0 ] || [ -z "$last" ] \
        || { [ "$status" -ne 0 ] && [ "${#harness[@]}" -eq 0 ]; }; then
        program=1
    fi
    if [ "$program" -ne 0 ]; then
        found=1
        result="FOUND (exit $status), see $log"
        summary+=("$target: exit $status, log $log")
        for file in "${inputs[@]}" "${reports[@]}"; do
            summary+=("    $file")
        done
    fi
    if [ "${#harness[@]}" -ne 0 ]; then
        harness_faults=1
        [ "$program" -eq 0 ] && result="HARNESS FAULT, see $log"
        harness_summary+=("$target: log $log")
        for file in "${harness[@]}"; do
            harness_summary+=("    $file")
        done
    fi
    printf '%-15s %10s %8s %7s %8s %8s %16s  %s\n' "$target" "${runs:-?}" "$rate" \
        "$(ls "$corpus" | wc -l)" "$(field cov:)" "$(field ft:)" "$(field oom/timeout/crash:)" "$result"
done <"$LIST"
if [ "$found" -ne 0 ]; then
    echo
    echo "Findings in the program:"
    printf '%s\n' "${summary[@]}"
fi
if [ "$harness_faults" -ne 0 ]; then
    echo
    echo "Faults of the fuzz harness itself, not of the program:"
    printf '%s\n' "${harness_summary[@]}"
fi
if [ "$found" -ne 0 ]; then
    exit 1
fi
if [ "$harness_faults" -ne 0 ]; then
    exit 3
fi
exit 0
