#!/bin/sh
# The Debian package tested as a packager tests it, on a disposable machine
# and as root (CI): built, checked by lintian, installed by apt, run as a user
# who is not root, its desktop files validated, then purged with what apt
# brought for it, and nothing of it left behind. Needs the default preset's
# build (build/tests/installed_game_check), as scripts/test.sh makes it.
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
fail() {
    echo "package test: $*" >&2
    exit 1
}
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || fail "needs root, to install and purge the package, and there is no sudo: not run"
    exec sudo sh "$0" "$@"
fi
checker=$(pwd)/build/tests/installed_game_check
[ -x "$checker" ] || fail "no $checker: build the default preset first: not run"
dpkg-query -W -f='${Status}' brickfall 2>/dev/null | grep -q "install ok" &&
    fail "brickfall is installed already; purge it first, so the test sees what it leaves: not run"

sh scripts/package.sh
deb=$(ls build-deb/brickfall_*_*.deb)
version=$(dpkg-deb -f "$deb" Version)
lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in $deb"
echo "package test: lintian passes $deb"

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
# Every file outside the package manager's own records, and every package.
files() {
    find /usr /etc /opt /srv /var/lib /var/games -xdev \
        \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/lib/ucf \
           -o -path /var/lib/systemd -o -path /etc/ld.so.cache \) -prune -o -print 2>/dev/null | sort
}
packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | sed -n 's/^ii  *//p' | sort
}
# A player's account, with a home of its own for the settings; made before
# the first look, as it is no part of the package.
player=brickfall-player
id "$player" >/dev/null 2>&1 || useradd --create-home --shell /bin/sh "$player"
files >"$work/files-before"
packages >"$work/packages-before"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
echo "package test: apt installed $deb"

[ "$(/usr/games/brickfall --version)" = "brickfall $version" ] ||
    fail "/usr/games/brickfall --version says \"$(/usr/games/brickfall --version)\", not brickfall $version"
(cd / && /usr/games/brickfall --check-levels >/dev/null) || fail "the installed levels fail --check-levels"
desktop-file-validate /usr/share/applications/io.github.brickfall.Brickfall.desktop ||
    fail "desktop-file-validate refuses the installed entry"
appstreamcli validate --no-net /usr/share/metainfo/io.github.brickfall.Brickfall.metainfo.xml >/dev/null ||
    fail "appstreamcli refuses the installed metainfo"
echo "package test: --version, --check-levels, the entry and the metainfo pass"

runuser -u "$player" -- env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="/home/$player" \
    tests/with_xvfb.sh "$checker" /usr/games/brickfall || fail "the installed game, run by $player, failed"

packages >"$work/packages-installed"
brought=$(comm -13 "$work/packages-before" "$work/packages-installed" | tr '\n' ' ')
# shellcheck disable=SC2086 # the package names are words on purpose
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $brought >/dev/null
echo "package test: purged $brought"
files >"$work/files-after"
left=$(comm -13 "$work/files-before" "$work/files-after" | grep -v "^/home/$player" || true)
[ -z "$left" ] || fail "purged, but these files were not there before: $left"
echo "package test: nothing of the package is left"
