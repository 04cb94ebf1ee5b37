#!/bin/sh
# Runs a command under an Xvfb of its own: Xvfb picks a free display number
# and reports it, so tests running side by side never share a screen.
set -e
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$number_file"' EXIT INT TERM
tries=0
while [ ! -s "$number_file" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "with_xvfb: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$number_file")"
export DISPLAY
"$@"
