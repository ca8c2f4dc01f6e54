#!/usr/bin/env bash
# Installs what is missing and runs every test twice: built with
# AddressSanitizer and UBSan, and built optimised without them (what only the
# optimiser or the real allocator shows: uninitialised bytes, code that
# depends on evaluation order or on timing). The tests that run threads of
# the program (CTest label "threads") run a third time, built with
# ThreadSanitizer, which reports a race whether or not the threads collide
# in that run. The tests run inside a private network namespace when the
# machine allows one, so nothing can leave the machine even by mistake.
#
# MARKHOST_TEST_BUILD names the sanitizer build's folder (build-test); the
# optimised build lies beside it, with "-release" added, and the
# ThreadSanitizer build, which builds those tests only, with "-thread".
# MARKHOST_JOBS sets the parallel jobs of the builds and of ctest (every
# core unless set). Arguments go to every ctest run (e.g. -R tst_commui).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
BUILD="${MARKHOST_TEST_BUILD:-$ROOT/build-test}"
RELEASE_BUILD="$BUILD-release"
THREAD_BUILD="$BUILD-thread"
JOBS="${MARKHOST_JOBS:-$(nproc)}"

# Line tables only (-g1) in the sanitizer builds: sanitizer reports keep
# their file and line, while each test program, which links the whole core,
# stays a fraction of its size. The benchmarks are built once, in the
# optimised build, where their figures mean something. Every build links
# with gold where it is installed: some 400 programs, each with the whole
# core, take half the time they take with the default linker.
LINKER=()
if command -v ld.gold >/dev/null; then
    LINKER=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold)
fi
SANITIZED=(
    -DCMAKE_BUILD_TYPE=Debug
    -DMARKHOST_WERROR=ON
    -DMARKHOST_BENCH=OFF
    -DCMAKE_CXX_FLAGS="-O1"
    -DCMAKE_CXX_FLAGS_DEBUG="-g1"
)
configure "$BUILD" "${SANITIZED[@]}" -DMARKHOST_SANITIZE=ON "${LINKER[@]}"
configure "$RELEASE_BUILD" \
    -DCMAKE_BUILD_TYPE=Release \
    -DMARKHOST_SANITIZE=OFF \
    -DMARKHOST_WERROR=ON \
    -DMARKHOST_BENCH=ON \
    "${LINKER[@]}"
# ThreadSanitizer excludes the other sanitizers: a build of its own, of the
# core and the few test programs that run threads (the target thread_tests).
configure "$THREAD_BUILD" "${SANITIZED[@]}" -DMARKHOST_SANITIZE_THREAD=ON "${LINKER[@]}"

cmake --build "$BUILD" -j "$JOBS"

# run_tests [--fixed-addresses] BUILD [ctest arguments...]: ctest in BUILD,
# inside a private network namespace with loopback up when the machine
# allows one. The build path and the arguments reach ctest as positional
# parameters, never pasted into the command text. --fixed-addresses runs
# the tests without address-space randomisation: ThreadSanitizer (as GCC
# 12 ships it) lays out its shadow memory for the usual layout and stops
# at start-up where the kernel randomises more bits of it.
run_ctest='cd "$1" && shift && ctest --output-on-failure -j "$JOBS" "$@"'
in_namespace="ip link set lo up || exit 1
$run_ctest"
export JOBS
run_tests() {
    local launch=()
    if [ "$1" = --fixed-addresses ]; then
        launch=(setarch "$(uname -m)" -R)
        shift
    fi
    if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
        "${launch[@]}" unshare -n bash -c "$in_namespace" ctest "$@"
    elif unshare -rn true 2>/dev/null; then
        "${launch[@]}" unshare -rn bash -c "$in_namespace" ctest "$@"
    else
        echo "note: no private network namespace here; running the tests in the normal one"
        "${launch[@]}" bash -c "$run_ctest" ctest "$@"
    fi
}

# The sanitizer run mostly waits (for replies, timers and time-outs of the
# programs under test), so it runs while the optimised build compiles; the
# tests pass on a busy machine. Its report follows the optimised run's.
SANITIZED_LOG="$BUILD/test-command-ctest.log"
echo "== tests, sanitizer build, running beside the optimised build (report at the end: $SANITIZED_LOG)"
run_tests "$BUILD" "$@" > "$SANITIZED_LOG" 2>&1 &
sanitized_run=$!

# The optimised build, and then the ThreadSanitizer build of the tests that
# run threads, yield to the test runs (nice): they take the processor time
# the tests leave while they wait, and the tests are not starved by them.
# The optimised run starts as soon as its build is done, beside the rest of
# the building; each header of the core is then compiled on its own (a
# header that leans on what its includers happen to include first fails
# there).
status=0
RELEASE_LOG="$RELEASE_BUILD/test-command-ctest.log"
release_run=
if nice -n 10 cmake --build "$RELEASE_BUILD" -j "$JOBS"; then
    echo "== tests, optimised build, running beside the remaining builds (report at the end: $RELEASE_LOG)"
    run_tests "$RELEASE_BUILD" "$@" > "$RELEASE_LOG" 2>&1 &
    release_run=$!
    if nice -n 10 cmake --build "$RELEASE_BUILD" -j "$JOBS" --target all_verify_interface_header_sets \
        && nice -n 10 cmake --build "$THREAD_BUILD" -j "$JOBS" --target thread_tests; then
        echo "== tests that run threads, ThreadSanitizer build"
        run_tests --fixed-addresses "$THREAD_BUILD" -L threads "$@" || status=1
    else
        status=1
    fi
else
    status=1
fi

if [ -n "$release_run" ]; then
    release_status=0
    wait "$release_run" || release_status=1
    echo "== tests, optimised build"
    cat "$RELEASE_LOG"
    [ "$release_status" -eq 0 ] || status=1
fi
sanitized_status=0
wait "$sanitized_run" || sanitized_status=1
echo "== tests, sanitizer build"
cat "$SANITIZED_LOG"
[ "$sanitized_status" -eq 0 ] || status=1
if [ "$status" -eq 0 ]; then
    echo "== every build: every test passed"
fi
exit "$status"
