#!/bin/sh
# Each binary given loads no Qt library: the program, which loads its window
# driver only when a window is to open, and the tests of the layers that
# need no host.
# Usage: links_without_qt.sh BINARY...
failed=0
for binary in "$@"; do
    needed=$(readelf -d "$binary" | grep NEEDED) || { echo "FAIL: cannot read $binary"; failed=1; continue; }
    if echo "$needed" | grep -q 'libQt'; then
        echo "FAIL: $(basename "$binary") links Qt:"
        echo "$needed" | grep 'libQt'
        failed=1
    fi
done
exit $failed
