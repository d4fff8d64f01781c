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
# end-to-end cases mostly wait for their displays) and none from it. On a
# machine busy with other work that may be no time at all, so once the
# sanitizer suite is over, what is left of them runs at the normal priority
# beside the package's checks rather than after them; the fuzzing itself
# runs alone. Every part runs, each prints what it found, and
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
trap 'for group in "${background[@]}"; do kill -- "-$group" 2>/dev/null; done; rm -rf "$logs"' EXIT
# Each idle job leads a process group of its own, so that what it has
# started can be found, raised to the normal priority and stopped with it.
idle() { exec setsid chrt --idle 0 "$@"; }  # only ever run in the background (&)
at_normal_priority() {
  local group pid
  for group in "$@"; do
    for pid in $(pgrep -g "$group"); do chrt --other -p 0 "$pid" 2>/dev/null || true; done
  done
}

idle scripts/lint.sh "$build" >"$logs/lint" 2>&1 &
lint=$!
FUZZ_BUILD_ONLY=1 idle scripts/fuzz.sh "$fuzz_build" "$fuzz_seconds" >"$logs/fuzz-build" 2>&1 &
fuzz_build_job=$!
background=("$lint" "$fuzz_build_job")

failed=()
scripts/run-suite.sh "$build" || failed+=(suite)
scripts/test-asan.sh "$asan_build" || failed+=(test-asan)
at_normal_priority "$lint" "$fuzz_build_job"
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
