#!/bin/sh
# Runs a command under an Xvfb of its own: Xvfb picks a free display number
# and reports it, so tests running side by side never share a screen.
# XVFB_SCREEN sets the screen, WIDTHxHEIGHTxDEPTH (1024x1024x24 unless set).
set -e
number_file=$(mktemp)
xvfb=""
trap 'if [ -n "$xvfb" ]; then kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; fi; rm -f "$number_file"' EXIT INT TERM

# True once this Xvfb is up and listening on the display it reported.
start_xvfb() {
    : >"$number_file"
    # -noreset: Xvfb would otherwise restart each time its last client leaves,
    # and refuse the next test's connection while it does.
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x1024x24}" -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
    xvfb=$!
    tries=0
    while [ $tries -lt 100 ]; do
        tries=$((tries + 1))
        kill -0 $xvfb 2>/dev/null || return 1
        number=$(head -n 1 "$number_file")
        if [ -n "$number" ] && [ -S "/tmp/.X11-unix/X$number" ]; then
            sleep 0.2
            kill -0 $xvfb 2>/dev/null && return 0
            return 1
        fi
        sleep 0.1
    done
    return 1
}

# Two servers starting at the same moment can race for one display number;
# the loser exits, and is simply started again.
attempt=0
until start_xvfb; do
    kill $xvfb 2>/dev/null || true
    wait $xvfb 2>/dev/null || true
    attempt=$((attempt + 1))
    if [ $attempt -ge 5 ]; then
        echo "with_xvfb: Xvfb did not start" >&2
        exit 1
    fi
done
DISPLAY=":$number"
export DISPLAY
"$@"
