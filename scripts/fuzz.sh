#!/usr/bin/env bash
# Fuzzes the ".maz" reader (tests/fuzz/maze_read_fuzzer.cpp) with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, for SECONDS (argument 2,
# default 600) in the clang build BUILD (argument 1, default build-fuzz).
# It builds with JOBS jobs and FUZZ_JOBS processes fuzz side by side (both
# default to one per core). Prints how
# many inputs were run; an
# input that shows a fault is kept in BUILD/artifacts and the run fails: add
# it to tests/fuzz/regressions/ once it is understood.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-600}
cores=${JOBS:-$(nproc)}
jobs=${FUZZ_JOBS:-$cores}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVEXO_SANITIZE=address,undefined \
    -DVEXO_FUZZ=ON -DVEXO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target maze_read_fuzzer -j "$cores" >/dev/null
# FUZZ_BUILD_ONLY=1: the fuzzer is built, and the fuzzing is left for later.
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0

fuzzer="$build/tests/fuzz/maze_read_fuzzer"
corpus="$build/corpus"        # what this and earlier runs added to the seeds
artifacts="$build/artifacts/"
logs="$build/fuzz-logs"
mkdir -p "$corpus" "$artifacts" "$logs"
rm -f "$logs"/*

options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192
         -print_final_stats=1 -artifact_prefix="$artifacts")
echo "fuzz: $jobs process(es) for $seconds s"
pids=()
for j in $(seq "$jobs"); do
  "$fuzzer" "${options[@]}" -seed="$j" "$corpus" tests/fuzz/corpus >"$logs/$j.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

inputs=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
echo "fuzz: $inputs inputs in $seconds s, corpus $(ls "$corpus" | wc -l) files"
if [ "$status" -ne 0 ]; then
  grep -h -B2 -A30 -E 'ERROR|maze_read_fuzzer:|runtime error' "$logs"/*.log | head -80
  echo "fuzz: FAULT FOUND; the input is in $artifacts" >&2
fi
exit "$status"
