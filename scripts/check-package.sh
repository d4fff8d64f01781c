#!/usr/bin/env bash
# Checks the Debian package that make package built in BUILD (argument 1,
# default build) as a packager and a software centre would: lintian with no
# tag at all (those left are overridden or suppressed in packaging/debian,
# each with its reason), Debian's hardening in the program, the AppStream
# metainfo and the desktop entry it launches, and the manual page.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
deb=$(ls "$build"/vexo_*.deb)
ddeb=$(ls "$build"/vexo-dbgsym_*.ddeb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

lintian --fail-on error,warning,info,pedantic --pedantic --display-info --display-experimental \
    --suppress-tags-from-file packaging/debian/lintian-suppressed "$deb" "$ddeb" ||
    fail "lintian has something to say about the packages"

dpkg-deb -x "$deb" "$root"
hardening-check --nocfprotection "$root/usr/bin/vexo" >/dev/null ||
    { hardening-check --nocfprotection "$root/usr/bin/vexo"
      fail "the program lacks some of Debian's hardening (is VEXO_DEBIAN_FLAGS off?)"; }

metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --pedantic --no-net "$metainfo" >/dev/null ||
    { appstreamcli validate --pedantic --no-net --explain "$metainfo"; fail "appstreamcli refuses the metainfo"; }
appstreamcli validate-tree --pedantic --no-net "$root" >/dev/null ||
    { appstreamcli validate-tree --pedantic --no-net --explain "$root"; fail "the metainfo and what it names disagree"; }
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate refuses the entry"

page="$root/usr/share/man/man1/vexo.1.gz"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot show the page"
[ -z "$warnings" ] || fail "man warns about the page: $warnings"
for section in NAME SYNOPSIS OPTIONS FILES 'MAZE FILE FORMAT' 'EXIT STATUS'; do
    zgrep -q "^\.SH \"\?$section\"\?$" "$page" || fail "the manual page has no $section section"
done

[ "$failed" -eq 0 ] && echo "package: lintian, hardening, AppStream, desktop entry and manual page all pass"
exit "$failed"
