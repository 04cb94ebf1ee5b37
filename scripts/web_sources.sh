#!/bin/sh
# The sources of zlib and libpng for the browser build: Debian's own source
# packages, of the versions the desktop build links where they can still be
# had, so that a PNG decodes to the same pixels and a recording reads the same
# way in the browser. Emscripten's ports would download other versions from
# elsewhere.
#
#   sh scripts/web_sources.sh FOLDER    # FOLDER/zlib and FOLDER/libpng, once
#
# The archives are the machine's own: each binary source apt is given (the
# deb822 stanzas of sources.list.d/*.sources, and the deb lines of
# sources.list and *.list) is asked for its sources instead. Their index is
# fetched into FOLDER with a source list of its own, so the machine's apt
# configuration is left as it was.
set -e
folder=${1:?usage: web_sources.sh FOLDER}
[ -f "$folder/zlib/inflate.c" ] && [ -f "$folder/libpng/png.c" ] && exit 0
mkdir -p "$folder/apt/lists/partial" "$folder/apt/sources" "$folder/download"
folder=$(cd "$folder" && pwd)

# The machine's source list and folder of source parts, as apt itself finds them.
source_list=/etc/apt/sources.list source_parts=/etc/apt/sources.list.d/
eval "$(apt-config shell source_list Dir::Etc::sourcelist/f source_parts Dir::Etc::sourceparts/d)"
# Each stanza that lists binary packages, as the same stanza for sources: its
# archives, suites, components and keys kept, its comments and disabled
# stanzas left out.
stanzas=$(find "$source_parts" -maxdepth 1 -name '*.sources' 2>/dev/null | sort)
if [ -n "$stanzas" ]; then
    # shellcheck disable=SC2086 # one file name a word
    awk 'BEGIN { RS = ""; FS = "\n" }
        {
            stanza = ""; listsPackages = 0; enabled = 1
            for (i = 1; i <= NF; i++) {
                line = $i
                if (line ~ /^#/)
                    continue
                field = tolower(line)
                if (field ~ /^types:/) {
                    listsPackages = field ~ /[: \t]deb([ \t]|$)/ || field ~ /[: \t]deb-src([ \t]|$)/
                    line = "Types: deb-src"
                } else if (field ~ /^enabled:[ \t]*no/) {
                    enabled = 0
                }
                stanza = stanza line "\n"
            }
            if (listsPackages && enabled)
                printf "%s\n", stanza
        }' $stanzas >"$folder/apt/sources/machine.sources"
fi
lists=$(find "$source_list" "$source_parts" -maxdepth 1 -name '*.list' 2>/dev/null | sort)
if [ -n "$lists" ]; then
    # shellcheck disable=SC2086 # one file name a word
    sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' -e '/^[[:space:]]*deb-src[[:space:]]/p' \
        $lists >"$folder/apt/sources/machine.list"
fi
if ! grep -qs . "$folder/apt/sources/machine.sources" "$folder/apt/sources/machine.list"; then
    echo "web_sources: apt lists no archive on this machine ($source_list, $source_parts)" >&2
    exit 1
fi

apt_own="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$folder/apt/sources
 -o Dir::State::Lists=$folder/apt/lists -o Dir::Cache=$folder/apt/cache"
# An archive that keeps no sources (a third party's) fails its part of the
# update; the source packages are looked for in the rest.
# shellcheck disable=SC2086 # the options are words on purpose
apt-get -qq $apt_own update ||
    echo "web_sources: some archives gave no source index; looking in the others" >&2

# The versions given, newest first, by Debian's own ordering.
newest_first() {
    sorted=""
    for version in "$@"; do
        placed="" merged=""
        for kept in $sorted; do
            if [ -z "$placed" ] && dpkg --compare-versions "$version" gt "$kept"; then
                merged="$merged $version"
                placed=yes
            fi
            merged="$merged $kept"
        done
        [ -n "$placed" ] || merged="$merged $version"
        sorted=$merged
    done
    echo "${sorted# }"
}

# Downloads source package $1 into download/$1 and unpacks it into $2: the
# version the installed binary package $3 was built from first, then each
# version the archives list, newest first. A security suite's index can list
# a version whose files are already gone, and an older one then still serves.
fetch_source() {
    name=$1 into=$2
    installed=$(dpkg-query -W -f='${source:Version}' "$3" 2>/dev/null || true)
    # shellcheck disable=SC2086 # the options are words on purpose
    listed=$(apt-cache $apt_own showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p')
    tried=""
    # shellcheck disable=SC2086 # the versions are words on purpose
    for version in $installed $(newest_first $listed); do
        case " $tried " in *" $version "*) continue ;; esac
        tried="$tried $version"
        rm -rf "$folder/download/$name"
        mkdir -p "$folder/download/$name"
        # shellcheck disable=SC2086 # the options are words on purpose
        if (cd "$folder/download/$name" &&
            apt-get -qq $apt_own source --download-only "$name=$version" >../"$name.log" 2>&1); then
            rm -rf "$into"
            dpkg-source --no-check -q -x "$folder/download/$name/${name}_${version#*:}.dsc" "$into" \
                >/dev/null
            return 0
        fi
    done
    echo "web_sources: no version of $name could be downloaded (tried:${tried:- none listed});" \
        "the last try said:" >&2
    grep -v "unsandboxed as root" "$folder/download/$name.log" >&2 || true
    return 1
}

fetch_source zlib "$folder/zlib" zlib1g
fetch_source libpng1.6 "$folder/libpng" libpng16-16
echo "zlib $(dpkg-parsechangelog -l "$folder/zlib/debian/changelog" -S Version)," \
     "libpng $(dpkg-parsechangelog -l "$folder/libpng/debian/changelog" -S Version)"
