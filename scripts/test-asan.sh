#!/usr/bin/env bash
# The whole suite in an AddressSanitizer + UndefinedBehaviorSanitizer build of
# its own (argument 1, default build-asan). Tests labelled slow-under-sanitizers
# (the end-to-end runs on a real X server) are left to the plain build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${JOBS:-$(nproc)}

# At -O1, as AddressSanitizer's authors advise: the checks are as they are at
# -O2 (fewer accesses are optimised away from them), and the build takes two
# thirds of the time; the plain build runs the suite at -O2. Line tables (-g1)
# are all a report's stack needs.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DVEXO_SANITIZE=address,undefined -DVEXO_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
fi
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The end-to-end cases run Vexo as another user when they run as root, and
# that user may not reach this tree: the suppressions go where anyone may read.
suppressions=$(mktemp /tmp/vexo-lsan-XXXXXX)
trap 'rm -f "$suppressions"' EXIT
cp scripts/lsan.supp "$suppressions"
chmod 644 "$suppressions"
# LeakSanitizer's scan of threads' dynamic TLS (that of libraries loaded
# with dlopen, as the window driver and Qt's plugins are) crashes in GCC 12's
# sanitizer on this glibc ("Tracer caught signal 11"), so it scans no TLS.
export LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0:use_tls=0
# Wayland's end-to-end cases run here at scale 1 only: scale 2 drives the
# same code, and leaving it to the plain build keeps make test short on two
# cores.
JOBS=$jobs scripts/run-suite.sh "$build" 'slow-under-sanitizers|e2e-wayland2'
