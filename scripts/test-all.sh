#!/usr/bin/env bash
# What make test runs once the plain build is made and the seam checked:
#
#   scripts/test-all.sh [BUILD [ASAN-BUILD [FUZZ-BUILD [FUZZ-SECONDS]]]]
#
# the suite (scripts/run-suite.sh), the suite again built with the sanitizers
# (scripts/test-asan.sh), FUZZ-SECONDS of fuzzing (scripts/fuzz.sh), the
# package's checks (make package-check) and the static analysis
# (scripts/lint.sh). The static analysis and the fuzzer's build are work that
# needs a core and nothing else: they start at once at idle priority
# (SCHED_IDLE), and so take only the time that the rest leaves unused (the
# end-to-end cases mostly wait for their displays) and none from it; the
# fuzzing itself runs alone. Every part runs, each prints what it found, and
# the whole fails if any part does.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
asan_build=${2:-build-asan}
fuzz_build=${3:-build-fuzz}
fuzz_seconds=${4:-60}
export JOBS=${JOBS:-$(nproc)}

logs=$(mktemp -d)
background=()
trap 'for pid in "${background[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$logs"' EXIT
idle() { chrt --idle 0 "$@"; }

idle scripts/lint.sh "$build" >"$logs/lint" 2>&1 &
lint=$!
FUZZ_BUILD_ONLY=1 idle scripts/fuzz.sh "$fuzz_build" "$fuzz_seconds" >"$logs/fuzz-build" 2>&1 &
fuzz_build_job=$!
background=("$lint" "$fuzz_build_job")

failed=()
scripts/run-suite.sh "$build" || failed+=(suite)
scripts/test-asan.sh "$asan_build" || failed+=(test-asan)
if wait "$fuzz_build_job"; then
  scripts/fuzz.sh "$fuzz_build" "$fuzz_seconds" || failed+=(fuzz-test)
else
  cat "$logs/fuzz-build"
  failed+=("fuzz-test (its build)")
fi
${MAKE:-make} --no-print-directory package-check BUILD="$build" JOBS="$JOBS" || failed+=(package-check)
wait "$lint"
lint_status=$?
cat "$logs/lint"
[ "$lint_status" -eq 0 ] || failed+=(lint)
background=()

if [ "${#failed[@]}" -gt 0 ]; then
  echo "make test: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "make test: the suite, the sanitizer suite, fuzzing, the package and lint all passed"
