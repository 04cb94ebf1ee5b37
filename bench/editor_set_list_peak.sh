#!/bin/sh
# The level editor's peak resident memory and time on a set list of empty
# lines of the given size (1 MiB and 8 MiB unless given), run under an Xvfb
# of its own, as a designer's `brickfall --edit DIR` would:
#   sh bench/editor_set_list_peak.sh build/brickfall [MIB...]
# The editor refuses such a set in one line, so the run ends by itself; a
# program that opens it instead is stopped 2 s after it has said one line
# per entry. Run it inside tests/with_xvfb.sh; it needs GNU time (package
# `time`). A run of an older program can be held to an address space with
# `ulimit -v` first, so that it fails instead of taking the machine's memory.
set -eu
program=$(realpath "$1")
shift
sizes=${*:-1 8}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
for mib in $sizes; do
  mkdir -p "$scratch/set$mib"
  head -c $((mib * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$scratch/set$mib/setlist.txt"
  entries=$((mib * 1024 * 1024))
  log="$scratch/log$mib"
  : >"$log"
  start=$(date +%s.%N)
  # GNU time (Debian's `time`) reports the peak of the program it waited
  # for, whether it ended by itself or was stopped.
  /usr/bin/time -f %M -o "$scratch/peak$mib" "$program" --mute --edit "$scratch/set$mib" >"$log" 2>&1 &
  timer=$!
  opened=""
  while kill -0 $timer 2>/dev/null; do
    if [ -z "$opened" ] && [ "$(wc -l <"$log")" -ge "$entries" ]; then opened=$(date +%s); fi
    # Held 2 s once open: the time the measured program gets to draw its set.
    if [ -n "$opened" ] && [ $(($(date +%s) - opened)) -ge 2 ]; then
      pkill -9 -P $timer || true
    fi
    sleep 0.1 # the poll's interval: the loop ends when the program does, or is stopped
  done
  end=$(date +%s.%N)
  printf '%s MiB: peak %s KiB, %.2f s, %s lines on stderr; last: %.100s\n' "$mib" \
    "$(tail -1 "$scratch/peak$mib")" "$(echo "$end - $start" | bc)" "$(wc -l <"$log")" "$(tail -1 "$log")"
done
