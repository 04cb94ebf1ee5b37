#!/bin/sh
# The sources of zlib and libpng for the browser build: Debian's own source
# packages, of the release the desktop build links (the same upstream
# versions and patches, at the release's latest security update), so that a
# PNG decodes to the same pixels and a recording reads the same way in the
# browser. Emscripten's ports would download other versions from elsewhere.
#
#   sh scripts/web_sources.sh FOLDER    # FOLDER/zlib and FOLDER/libpng, once
#
# Debian's source index is fetched into FOLDER with a source list of its own,
# so the machine's apt configuration is left as it was.
set -e
folder=${1:?usage: web_sources.sh FOLDER}
[ -f "$folder/zlib/inflate.c" ] && [ -f "$folder/libpng/png.c" ] && exit 0
mkdir -p "$folder/apt/lists/partial" "$folder/apt/sources" "$folder/download"
folder=$(cd "$folder" && pwd)
cat > "$folder/apt/sources/debian-sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_own="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$folder/apt/sources
 -o Dir::State::Lists=$folder/apt/lists -o Dir::Cache=$folder/apt/cache"
# shellcheck disable=SC2086 # the options are words on purpose
apt-get -qq $apt_own update
cd "$folder/download"
# shellcheck disable=SC2086
apt-get -qq $apt_own source --download-only zlib libpng1.6 2>&1 |
    grep -v "unsandboxed as root" || true
rm -rf "$folder/zlib" "$folder/libpng"
dpkg-source --no-check -q -x zlib_*.dsc "$folder/zlib" >/dev/null
dpkg-source --no-check -q -x libpng1.6_*.dsc "$folder/libpng" >/dev/null
echo "zlib $(dpkg-parsechangelog -l "$folder/zlib/debian/changelog" -S Version)," \
     "libpng $(dpkg-parsechangelog -l "$folder/libpng/debian/changelog" -S Version)"
