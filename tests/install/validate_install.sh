#!/bin/sh
# Installs the build into a scratch prefix as `cmake --install` would for a
# package, then checks what the desktop reads: the entry and the AppStream
# file pass their validators, the icon is there at every theme size and named
# by the entry, and the manual page documents exactly the options and keys
# --help lists.
#   validate_install.sh BUILD_DIR
set -e
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
problems=0
fail() { echo "install: $*" >&2; problems=$((problems + 1)); }

entry=$(ls "$prefix"/share/applications/*.desktop)
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml || fail "appstreamcli refuses the metainfo"

icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 24 32 48 64 128 256; do
    file="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$file" ] || fail "no ${size}x${size} icon named $icon"
done
[ "$(sed -n 's/^Exec=//p' "$entry")" = brickfall ] || fail "the entry does not start brickfall"
[ -x "$prefix/bin/brickfall" ] || fail "no launcher in bin/"

# Options as --help lists them and as the manual page documents them.
"$prefix/bin/brickfall" --help | grep -o -- '--[a-z][a-z-]*' | sort -u >"$prefix/help-options"
sed -n 's/\\-/-/g; s/^\.B[IR]* *//p' "$prefix/share/man/man6/brickfall.6" |
    grep -o -- '--[a-z][a-z-]*' | sort -u >"$prefix/manual-options"
if ! cmp -s "$prefix/help-options" "$prefix/manual-options"; then
    fail "the manual page and --help list different options:"
    diff "$prefix/help-options" "$prefix/manual-options" >&2 || true
fi
# Keys as --help lists them in play and as the manual page's CONTROLS name
# them (the mouse and the gamepad are no keys).
trim_keys() { sed 's/^ *//; s/ *$//' | grep -v '^$' | sort -u; }
"$prefix/bin/brickfall" --help | sed -n '/^Keys in play:$/,/^$/p' | sed '1d' | cut -c1-28 |
    tr ',' '\n' | trim_keys >"$prefix/help-keys" || true
sed -n '/^\.SH CONTROLS/,/^\.SH OPTIONS/p' "$prefix/share/man/man6/brickfall.6" |
    sed -n 's/\\-/-/g; s/^\.BR* *//p' | sed 's/" *, *"/\n/g; s/"//g' | trim_keys |
    grep -vx 'Mouse\|Gamepad' >"$prefix/manual-keys" || true
[ -s "$prefix/help-keys" ] || fail "--help lists no keys"
if ! cmp -s "$prefix/help-keys" "$prefix/manual-keys"; then
    fail "the manual page and --help list different keys:"
    diff "$prefix/help-keys" "$prefix/manual-keys" >&2 || true
fi
"$prefix/bin/brickfall" --version | grep -q "^brickfall $(sed -n 's/.*"brickfall \([0-9.]*\)".*/\1/p' "$prefix/share/man/man6/brickfall.6")\$" ||
    fail "the manual page's version is not the program's"

[ $problems -eq 0 ] && echo "install: entry, metainfo, icons and manual page all good"
exit $problems
