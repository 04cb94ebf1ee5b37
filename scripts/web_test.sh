#!/bin/sh
# The browser build's tests: checks the page's file server against hostile
# requests (tests/web/serve_test.mjs), builds the web preset, has the desktop program
# (build/, from the default preset) draw level 1's first frame under Xvfb as
# the picture to match, and plays the page in Debian's Chromium, driven by
# puppeteer-core (tests/web/browser_test.mjs says what is checked), then
# again as a phone (tests/web/phone_test.mjs), and checks the page's service
# worker: a damaged kept file, the site's other pages (tests/web/worker_test.mjs).
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
# shellcheck disable=SC2086 # the package lists are words on purpose
need_packages $WEB_PACKAGES $WEB_TEST_PACKAGES
command -v npm >/dev/null 2>&1 || need_packages npm
node tests/web/serve_test.mjs
sh scripts/web.sh --no-serve
reference=$(mktemp -d)
trap 'rm -rf "$reference"' EXIT
tests/with_xvfb.sh build/tests/e2e/make_pictures "$reference" first-frame >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/web/browser_test.mjs build-web/site tests/replays "$reference/first-frame.png"
node tests/web/phone_test.mjs build-web/site "$reference/first-frame.png"
node tests/web/worker_test.mjs build-web/site
