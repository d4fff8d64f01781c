#!/usr/bin/env bash
# The suite of a built tree, as make test and make test-asan run it:
#
#   scripts/run-suite.sh BUILD [EXCLUDE]
#
# First the unit test binaries and the other checks, JOBS at a time (default:
# one per core), which keep a core busy each. Then the end-to-end cases,
# E2E_JOBS at a time (default: three per core): a case spends most of its
# time waiting for its display and its Vexo to answer, a fifth of a core or
# less. EXCLUDE is a regular expression of labels to leave out of both.
# Both parts always run; the suite fails if either does.
set -uo pipefail
build=${1:?usage: run-suite.sh BUILD [EXCLUDE]}
exclude=${2:-}
jobs=${JOBS:-$(nproc)}
e2e_jobs=${E2E_JOBS:-$((3 * jobs))}

units=(-LE "^e2e${exclude:+|$exclude}")
e2e=(-L '^e2e$')
[ -n "$exclude" ] && e2e+=(-LE "$exclude")

status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" "${units[@]}" || status=1
ctest --test-dir "$build" --output-on-failure -j "$e2e_jobs" "${e2e[@]}" || status=1
exit "$status"
