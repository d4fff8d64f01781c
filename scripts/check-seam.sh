#!/usr/bin/env bash
# The seam to Qt: only platform/qt/ may include Qt. No file of the folders
# below may include a Qt header, and every .cpp of them must compile with the
# project root as its only include path. Folders are checked one level deep.
#
#   scripts/check-seam.sh [SOURCE-ROOT]
set -euo pipefail

# Folders that must build without Qt.
QT_FREE_FOLDERS=(maze shell framework resources platform)

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cxx=${CXX:-c++}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

for folder in "${QT_FREE_FOLDERS[@]}"; do
  dir="$root/$folder"
  [ -d "$dir" ] || { echo "check-seam: no folder $folder" >&2; exit 1; }
  if hits=$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|qt6?/)' "$dir"/*.cpp "$dir"/*.h 2>/dev/null); then
    echo "check-seam: Qt is included outside platform/qt/:" >&2
    sed "s|^$root/|  |" <<<"$hits" >&2
    exit 1
  fi
  for source in "$dir"/*.cpp; do
    [ -e "$source" ] || continue
    if ! "$cxx" -std=c++17 -fsyntax-only -I"$root" "$source" 2>"$errors"; then
      echo "check-seam: ${source#"$root"/} does not compile with no include path but the project's:" >&2
      head -5 "$errors" >&2
      exit 1
    fi
  done
done
echo "check-seam: ${QT_FREE_FOLDERS[*]} build without Qt"
