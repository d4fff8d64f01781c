#!/usr/bin/env bash
# Runs the README's example commands as a newcomer would paste them: in a
# fresh clone of the committed tree, after the build, one after another,
# each of which must succeed. The clone's build folder is the build given, so
# nothing is built twice. An example is a line of an indented block; make
# run, make test and make bench are left out (they would start the program,
# run this very suite, or take eleven minutes).
#
#   scripts/check-readme.sh BUILD
set -euo pipefail
source_root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-readme.sh BUILD}" && pwd)

clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
git clone -q "$source_root" "$clone/vexo"
cd "$clone/vexo"
ln -s "$build" build

# The examples: indented lines of the README outside fenced blocks, less
# the commands named above and comments after a command.
mapfile -t examples < <(awk '/^    [a-z]/ { sub(/^    /, ""); sub(/[ ]+#.*$/, ""); print }' README.md |
                          grep -Ev '^make (run|test|bench)$')
[ "${#examples[@]}" -gt 0 ] || { echo "check-readme: the README shows no example command" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen
failed=0
for command in "${examples[@]}"; do
  if ! output=$(bash -c "$command" 2>&1 </dev/null); then
    echo "check-readme: failed: $command" >&2
    printf '%s\n' "$output" | tail -n 20 >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check-readme: ${#examples[@]} example commands of the README ran as written"
exit "$failed"
