#!/usr/bin/env bash
# The layers' rule: each folder includes only what lies below it, and only
# platform/qt/ includes Qt.
#
# 1. Every file of ours includes only the folders (or single headers) that
#    its folder's row of the table below allows, besides its own folder.
# 2. No file outside platform/qt/ includes a Qt header.
# 3. Every .cpp outside platform/qt/ compiles with the project root as its
#    only include path.
# Folders are checked one level deep: platform/ holds the services' shared
# headers, its subfolders the layers of the core and the drivers. A folder of sources that the table does not name (nor lists as a
# tool above the layers) fails the check, so that none escapes it.
#
#   scripts/check-seam.sh [SOURCE-ROOT]
set -euo pipefail

# Which of our folders each folder may include, as in docs/architecture.md.
# An entry ending in / is a folder (its files, not its subfolders); any other
# is one header.
declare -A MAY_INCLUDE=(
  [shell]="maze/ framework/ resources/ platform/ platform/graphics/ platform/host/ platform/windows/accessibility.h platform/windows/clipboard.h platform/windows/printing.h"
  [maze]="platform/ platform/graphics/"
  [framework]="resources/ platform/"
  [resources]="platform/resource_types.h"
  [platform]=""
  [platform/graphics]="platform/"
  [platform/host]="platform/"
  [platform/windows]="platform/ platform/graphics/ platform/host/"
  [platform/headless]="platform/ platform/graphics/ platform/host/ platform/windows/"
  [platform/qt]="platform/ platform/graphics/ platform/host/ platform/windows/"
)
# Headers private to the window system, which no driver includes: a driver
# asks what it needs through platform/windows/window_driver.h.
WINDOW_SYSTEM_PRIVATE="platform/windows/window_record.h platform/windows/window_system.h"
declare -A NEVER_INCLUDE=(
  [platform/headless]="$WINDOW_SYSTEM_PRIVATE"
  [platform/qt]="$WINDOW_SYSTEM_PRIVATE"
)
CHECKED_FOLDERS=(shell maze framework resources platform platform/graphics platform/host platform/windows platform/headless platform/qt)
# Above every layer, free to include any of them: the tests, the benchmarks
# and the packaging's build tools.
TOOL_FOLDERS=(tests bench packaging)
# Folders that must build without Qt.
QT_FREE_FOLDERS=(maze shell framework resources platform platform/graphics platform/host platform/windows platform/headless)

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cxx=${CXX:-c++}
errors=$(mktemp -d)
trap 'rm -rf "$errors"' EXIT

# Whether `included` (as written in a #include "...") is one of `allowed`.
allowed_include() {
  local included=$1 allowed=$2 entry
  for entry in $allowed; do
    if [[ $entry == */ ]]; then
      [[ ${included%/*}/ == "$entry" ]] && return 0
    else
      [[ $included == "$entry" ]] && return 0
    fi
  done
  return 1
}

# A folder of sources that no row names would escape the check.
is_tool() {
  local tool
  for tool in "${TOOL_FOLDERS[@]}"; do
    [[ $1 == "$tool" || $1 == "$tool"/* ]] && return 0
  done
  return 1
}
while IFS= read -r folder; do
  folder=${folder#./}
  if [[ -z ${MAY_INCLUDE[$folder]+set} ]] && ! is_tool "$folder"; then
    echo "check-seam: $folder/ holds sources but has no row in the table of what may include what" >&2
    exit 1
  fi
done < <(cd "$root" && find . -mindepth 1 \( -name '.*' -o -name 'build*' \) -prune -o \
           -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%h\n' | sort -u | grep -vx '\.')

wrong=0
for folder in "${CHECKED_FOLDERS[@]}"; do
  dir="$root/$folder"
  [ -d "$dir" ] || { echo "check-seam: no folder $folder" >&2; exit 1; }
  allowed="$folder/ ${MAY_INCLUDE[$folder]}"
  # file:#include "name"; a name without a folder is the file's neighbour.
  while IFS= read -r hit; do
    file=${hit%%:*}
    included=${hit#*\"}
    included=${included%%\"*}
    [[ $included == */* ]] || continue
    if allowed_include "$included" "${NEVER_INCLUDE[$folder]:-}"; then
      echo "check-seam: ${file#"$root"/} includes $included, which is private to the window system" >&2
      wrong=1
    elif ! allowed_include "$included" "$allowed"; then
      echo "check-seam: ${file#"$root"/} includes $included; $folder/ may include only: $allowed" >&2
      wrong=1
    fi
  done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$dir"/*.cpp "$dir"/*.h 2>/dev/null)
done
[ "$wrong" -eq 0 ] || exit 1

sources=()
for folder in "${QT_FREE_FOLDERS[@]}"; do
  dir="$root/$folder"
  if hits=$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|qt6?/)' "$dir"/*.cpp "$dir"/*.h 2>/dev/null); then
    echo "check-seam: Qt is included outside platform/qt/:" >&2
    sed "s|^$root/|  |" <<<"$hits" >&2
    exit 1
  fi
  for source in "$dir"/*.cpp; do
    if [ -e "$source" ]; then sources+=("$source"); fi
  done
done
# One compiler per core; a source that fails leaves its errors in a file
# named after it, and the first of those in the folders' order is shown.
printf '%s\n' "${sources[@]}" | xargs -r -P "${JOBS:-$(nproc)}" -I{} sh -c \
  'out=$("$1" -std=c++17 -fsyntax-only -I"$2" "$3" 2>&1) || printf "%s\n" "$out" >"$4/$(echo "$3" | tr / _)"' \
  _ "$cxx" "$root" {} "$errors"
for source in "${sources[@]}"; do
  failed="$errors/$(echo "$source" | tr / _)"
  if [ -e "$failed" ]; then
    echo "check-seam: ${source#"$root"/} does not compile with no include path but the project's:" >&2
    head -5 "$failed" >&2
    exit 1
  fi
done
echo "check-seam: ${CHECKED_FOLDERS[*]} include only what lies below them; ${QT_FREE_FOLDERS[*]} build without Qt"
