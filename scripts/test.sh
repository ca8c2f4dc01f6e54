#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs
# every test. The tests run inside a private network namespace when the
# machine allows one, so nothing can leave the machine even by mistake.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
BUILD="${MARKHOST_TEST_BUILD:-$ROOT/build-test}"
JOBS="${MARKHOST_JOBS:-$(nproc)}"

# Line tables only (-g1): sanitizer reports keep their file and line, while
# each test program, which links the whole core, stays a fraction of its size.
configure "$BUILD" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DMARKHOST_SANITIZE=ON \
    -DMARKHOST_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-O1" \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build "$BUILD" -j "$JOBS"
# Each header of the core compiled on its own: a header that leans on what its
# includers happen to include first fails here.
cmake --build "$BUILD" -j "$JOBS" --target all_verify_interface_header_sets

# The build path and the caller's arguments reach ctest as positional
# parameters, never pasted into the command text.
run_ctest='cd "$1" && shift && ctest --output-on-failure -j "$JOBS" "$@"'
export JOBS
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
    unshare -n bash -c "ip link set lo up && $run_ctest" ctest "$BUILD" "$@"
elif unshare -rn true 2>/dev/null; then
    unshare -rn bash -c "ip link set lo up && $run_ctest" ctest "$BUILD" "$@"
else
    echo "note: no private network namespace here; running the tests in the normal one"
    bash -c "$run_ctest" ctest "$BUILD" "$@"
fi
