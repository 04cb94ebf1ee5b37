#!/bin/sh
# Installs what is missing, builds the game for the browser (the web preset)
# and serves the page on 127.0.0.1, printing its address.
#
#   sh scripts/web.sh             # build, then serve at http://127.0.0.1:8000/
#   PORT=9000 sh scripts/web.sh   # another port
#   sh scripts/web.sh --no-serve  # build only: build-web/site is the whole page
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
# shellcheck disable=SC2086 # the package lists are words on purpose
need_packages $WEB_PACKAGES
sh scripts/web_sources.sh build-web/third_party >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
[ "$1" = "--no-serve" ] && exit 0
exec node web/serve.mjs build-web/site "${PORT:-8000}"
