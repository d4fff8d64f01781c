#!/bin/sh
# The program itself answers --help, --version and a wrong option with no
# display at all, as over ssh: the right stream, the right exit code.
# Usage: command_line_cli_test.sh VEXO VERSION
set -u
vexo=$1
version=$2
out=$(mktemp) err=$(mktemp) alone=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$alone"' EXIT
failed=0

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$vexo" "$@" >"$out" 2>"$err"
}
fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"
    failed=1
}

run --version; rc=$?
[ $rc -eq 0 ] || fail "--version exited $rc"
[ "$(cat "$out")" = "vexo $version" ] || fail "--version printed something else"
[ -s "$err" ] && fail "--version wrote to standard error"

run --help; rc=$?
[ $rc -eq 0 ] || fail "--help exited $rc"
head -n 1 "$out" | grep -qx 'Usage: vexo \[options\] \[FILE...\]' || fail "--help does not begin with the usage"
grep -q '\.maz' "$out" || fail "--help does not name .maz files"
[ -s "$err" ] && fail "--help wrote to standard error"

# Standard output that takes nothing: a full disk, a closed descriptor.
for args in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$vexo" $args >/dev/full 2>"$err"; rc=$?
    [ $rc -eq 1 ] || fail "$args to a full disk exited $rc"
    [ "$(cat "$err")" = "vexo: Could not write standard output: No space left on device." ] ||
        fail "$args to a full disk did not say so"
    env -u DISPLAY -u WAYLAND_DISPLAY "$vexo" $args >&- 2>"$err"; rc=$?
    [ $rc -eq 1 ] || fail "$args to a closed standard output exited $rc"
    [ "$(cat "$err")" = "vexo: Could not write standard output: Bad file descriptor." ] ||
        fail "$args to a closed standard output did not say so"
done

run --no-such-option a.maz; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exited $rc"
[ -s "$out" ] && fail "an unknown option wrote to standard output"
[ "$(sed -n 1p "$err")" = "vexo: Unknown option '--no-such-option'." ] || fail "an unknown option is not named"
[ "$(sed -n 2p "$err")" = "Try 'vexo --help' for more information." ] || fail "no usage hint"
[ "$(wc -l <"$err")" -eq 2 ] || fail "more than the complaint and the hint"

# A window to open with the driver's library missing or broken: one line
# that says so, status 1, and no loader's message.
cp "$vexo" "$alone/vexo"
vexo=$alone/vexo
for state in missing broken; do
    [ $state = broken ] && echo "not a library" >"$alone/vexo-qt.so"
    run -platform offscreen; rc=$?
    [ $rc -eq 1 ] || fail "a $state driver exited $rc"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "a $state driver is told in more than one line"
    grep -q "^vexo: Cannot open windows: the window driver .*vexo-qt.so" "$err" || fail "a $state driver is not named"
done
grep -q "is missing\.$" "$err" && fail "a broken driver is called missing"

exit $failed
