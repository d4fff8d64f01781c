#!/bin/sh
# The desktop's view of Vexo: the desktop entry passes desktop-file-validate,
# the MIME definition is well-formed, and a MIME database built from it alone
# (beside the system's base types) takes a .maz file for a Vexo maze and
# offers Vexo to open it.
# Usage: desktop_files_test.sh DESKTOP_ENTRY MIME_XML
set -u
entry=$1
mime=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx 'Exec=vexo %F' "$entry" || fail "the entry does not hand Vexo the files"
grep -qx 'MimeType=application/x-vexo-maze;' "$entry" || fail "the entry does not claim .maz files"
xmllint --noout "$mime" || fail "$mime is not well-formed XML"

mkdir -p "$root/share/mime/packages" "$root/share/applications" "$root/home" "$root/bin"
# The desktop offers only programs that it finds on the path.
printf '#!/bin/sh\n' >"$root/bin/vexo"
chmod +x "$root/bin/vexo"
cp "$mime" "$root/share/mime/packages/vexo.xml"
cp /usr/share/mime/packages/freedesktop.org.xml "$root/share/mime/packages/"
# The entry keeps its name, the id the desktop and the metainfo know it by.
cp "$entry" "$root/share/applications/"
update-mime-database "$root/share/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the definition"
update-desktop-database "$root/share/applications" || fail "update-desktop-database refuses the entry"

printf '10\r\n1 1 1 1 1 1 1 1 1 1 \r\n' >"$root/a maze.maz"
probe() {
    env LC_ALL=C PATH="$root/bin:$PATH" XDG_DATA_HOME="$root/home" XDG_DATA_DIRS="$root/share" XDG_CONFIG_HOME="$root/home" \
        XDG_CONFIG_DIRS="$root/home" "$@"
}
type=$(probe gio info -a standard::content-type "$root/a maze.maz" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-vexo-maze ] || fail "a .maz file is taken for '$type'"
grep -q '<comment>Vexo maze</comment>' "$root/share/mime/application/x-vexo-maze.xml" 2>/dev/null ||
    fail "the type is not described as \"Vexo maze\""
default=$(probe gio mime application/x-vexo-maze | sed -n 's/^Default application for .*: //p')
[ "$default" = "$(basename "$entry")" ] || fail "Vexo is not the program for .maz files, '$default' is"

exit $failed
