#!/bin/sh
# The seam check refuses each include that goes up a layer or across to the
# driver, and a folder of sources that its table does not name: a copy of the
# tree with one such include or folder added must fail it, and name it.
# (The tree as it is passes: that is the seam_check test.)
# Usage: seam_check_test.sh SOURCE-ROOT
set -u
source_root=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
failed=0

mkdir -p "$copy/tree/scripts"
cp -r "$source_root/shell" "$source_root/maze" "$source_root/framework" "$source_root/resources" \
      "$source_root/platform" "$copy/tree/"
cp "$source_root/scripts/check-seam.sh" "$copy/tree/scripts/"

# folder/file   the include added to it
while read -r file included; do
  cp "$copy/tree/$file" "$copy/original"
  printf '#include "%s"\n' "$included" >>"$copy/tree/$file"
  if output=$("$copy/tree/scripts/check-seam.sh" "$copy/tree" 2>&1); then
    echo "FAIL: $file including $included passes the seam check"
    failed=1
  elif ! printf '%s\n' "$output" | grep -q "$file includes $included"; then
    echo "FAIL: $file including $included: the check does not name it:"
    printf '%s\n' "$output"
    failed=1
  fi
  mv "$copy/original" "$copy/tree/$file"
done <<'CASES'
maze/maze.h framework/twindow.h
maze/mazedef.cpp resources/resources.h
framework/twindow.h shell/mdimaze.h
framework/tapplication.cpp platform/qt/widget_of_window.h
resources/menus.cpp platform/winservices.h
resources/resources.h framework/twindow.h
platform/winservices.h resources/resources.h
platform/graphics/gdi.cpp maze/maze.h
platform/graphics/painter.cpp platform/windows/window_system.h
platform/host/files.cpp platform/graphics/bitmap.h
shell/mdimaze.cpp platform/windows/window_record.h
platform/qt/menu_bar.cpp framework/twindow.h
platform/qt/menu_bar.cpp resources/resources.h
shell/mdimaze.cpp platform/qt/widget_of_window.h
platform/qt/menu_bar.cpp platform/windows/window_record.h
platform/headless/headless_driver.cpp platform/windows/window_system.h
CASES

# A new folder of sources that the table has no row for.
mkdir "$copy/tree/export"
printf '#pragma once\n' >"$copy/tree/export/picture.h"
if output=$("$copy/tree/scripts/check-seam.sh" "$copy/tree" 2>&1); then
  echo "FAIL: a folder the table does not name passes the seam check"
  failed=1
elif ! printf '%s\n' "$output" | grep -q "export/ holds sources but has no row"; then
  echo "FAIL: a folder the table does not name: the check does not say so:"
  printf '%s\n' "$output"
  failed=1
fi
exit $failed
