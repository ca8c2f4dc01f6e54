#!/usr/bin/env bash
# Installs what is missing and runs every test twice: built with
# AddressSanitizer and UBSan, and built optimised without them (what only the
# optimiser or the real allocator shows: uninitialised bytes, code that
# depends on evaluation order or on timing). The tests run inside a private
# network namespace when the machine allows one, so nothing can leave the
# machine even by mistake.
#
# MARKHOST_TEST_BUILD names the sanitizer build's folder (build-test); the
# optimised build lies beside it, with "-release" added. MARKHOST_JOBS sets
# the parallel jobs of the builds and of ctest (every core unless set).
# Arguments go to both ctest runs (e.g. -R tst_commui).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
BUILD="${MARKHOST_TEST_BUILD:-$ROOT/build-test}"
RELEASE_BUILD="$BUILD-release"
JOBS="${MARKHOST_JOBS:-$(nproc)}"

# Line tables only (-g1): sanitizer reports keep their file and line, while
# each test program, which links the whole core, stays a fraction of its size.
# The benchmarks are built once, in the optimised build, where their figures
# mean something. Both link with gold where it is installed: some 400
# programs, each with the whole core, take half the time they take with the
# default linker.
LINKER=()
if command -v ld.gold >/dev/null; then
    LINKER=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold)
fi
configure "$BUILD" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DMARKHOST_SANITIZE=ON \
    -DMARKHOST_WERROR=ON \
    -DMARKHOST_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-O1" \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
    "${LINKER[@]}"
configure "$RELEASE_BUILD" \
    -DCMAKE_BUILD_TYPE=Release \
    -DMARKHOST_SANITIZE=OFF \
    -DMARKHOST_WERROR=ON \
    -DMARKHOST_BENCH=ON \
    "${LINKER[@]}"

cmake --build "$BUILD" -j "$JOBS"

# run_tests BUILD [ctest arguments...]: ctest in BUILD, inside a private
# network namespace with loopback up when the machine allows one. The build
# path and the arguments reach ctest as positional parameters, never pasted
# into the command text.
run_ctest='cd "$1" && shift && ctest --output-on-failure -j "$JOBS" "$@"'
in_namespace="ip link set lo up || exit 1
$run_ctest"
export JOBS
run_tests() {
    if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
        unshare -n bash -c "$in_namespace" ctest "$@"
    elif unshare -rn true 2>/dev/null; then
        unshare -rn bash -c "$in_namespace" ctest "$@"
    else
        echo "note: no private network namespace here; running the tests in the normal one"
        bash -c "$run_ctest" ctest "$@"
    fi
}

# The sanitizer run mostly waits (for replies, timers and time-outs of the
# programs under test), so it runs while the optimised build compiles; the
# tests pass on a busy machine. Its report follows the optimised run's.
SANITIZED_LOG="$BUILD/test-command-ctest.log"
echo "== tests, sanitizer build, running beside the optimised build (report at the end: $SANITIZED_LOG)"
run_tests "$BUILD" "$@" > "$SANITIZED_LOG" 2>&1 &
sanitized_run=$!

# Each header of the core compiled on its own (in the optimised build, beside
# the sanitizer run): a header that leans on what its includers happen to
# include first fails here. The optimised build yields to the sanitizer run
# (nice): it takes the processor time the tests leave while they wait, and
# the tests are not starved by it.
status=0
if nice -n 10 cmake --build "$RELEASE_BUILD" -j "$JOBS" \
    && nice -n 10 cmake --build "$RELEASE_BUILD" -j "$JOBS" --target all_verify_interface_header_sets; then
    echo "== tests, optimised build"
    run_tests "$RELEASE_BUILD" "$@" || status=1
else
    status=1
fi

sanitized_status=0
wait "$sanitized_run" || sanitized_status=1
echo "== tests, sanitizer build"
cat "$SANITIZED_LOG"
[ "$sanitized_status" -eq 0 ] || status=1
if [ "$status" -eq 0 ]; then
    echo "== both builds: every test passed"
fi
exit "$status"
