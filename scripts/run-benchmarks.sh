#!/usr/bin/env bash
# Runs every benchmark binary that the build made under bench/.
set -euo pipefail
build=${1:-build}
status=0
for b in $(find "$build/bench" -maxdepth 3 -type f -executable -name '*_bench' | sort); do
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$b" || status=1
done
exit $status
