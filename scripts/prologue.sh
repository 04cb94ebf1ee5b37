# shellcheck shell=sh
# The start every script here shares, sourced as its first command:
#   . "$(dirname "$0")/prologue.sh"
# It stops the script at the first command that fails, works from the
# repository's top (the calling script's $0 says where that is), and knows
# the package lists (packages.sh).
set -e
cd "$(dirname "$0")/.."
# shellcheck source=scripts/packages.sh
. scripts/packages.sh

# Installs whichever of the named Debian packages are missing, as root or
# through sudo: need_packages $BUILD_PACKAGES $TEST_PACKAGES
need_packages() {
    sh scripts/install-packages.sh "$@"
}

# Points the XDG folders at a scratch home of this run's own, so that no
# test reads or writes the settings or levels of the real home.
use_scratch_home() {
    scratch_home=$(mktemp -d)
    export XDG_CONFIG_HOME="$scratch_home/config" XDG_DATA_HOME="$scratch_home/data"
}
