#!/usr/bin/env bash
# make lint: clang-tidy (checks in .clang-tidy) and cppcheck over Vexo's own
# sources. Needs a built tree for its compile_commands.json (argument 1,
# default build). Prints every finding and fails if there is any; a finding
# that is not a fault is suppressed where it stands, with its reason.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
dirs=(maze platform framework shell resources)

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing; build first" >&2
  exit 2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

mapfile -t sources < <(find "${dirs[@]}" -name '*.cpp' | sort)
echo "lint: clang-tidy on ${#sources[@]} files"
printf '%s\n' "${sources[@]}" |
  xargs -P "$jobs" -I{} sh -c 'clang-tidy -p "$1" --quiet \
      --extra-arg=-Wno-unknown-warning-option "$2" >"$3/$(echo "$2" | tr / _).txt" 2>/dev/null' \
      _ "$build" {} "$out"
cat "$out"/*.txt 2>/dev/null | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | sort -u >"$out/tidy" || true
tidy_count=$(wc -l <"$out/tidy")
if [ "$tidy_count" -gt 0 ]; then
  cat "$out"/*.txt
fi

echo "lint: cppcheck on ${dirs[*]}"
cppcheck --quiet --std=c++17 --language=c++ --library=qt -I . \
  --enable=warning,style,performance,portability --inline-suppr \
  --suppressions-list=scripts/cppcheck-suppressions.txt \
  --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
  -j "$jobs" "${dirs[@]}" 2>"$out/cppcheck"
cppcheck_count=$(grep -c ': ' "$out/cppcheck" || true)
cat "$out/cppcheck"

echo "lint: clang-tidy $tidy_count findings, cppcheck $cppcheck_count findings"
[ "$tidy_count" -eq 0 ] && [ "$cppcheck_count" -eq 0 ]
