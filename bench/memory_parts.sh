#!/bin/sh
# What a program's resident memory is made of in steady play: its pages by
# mapping, a few seconds after start-up (the peak of brickfall and of the bare
# window is reached by then and stays), in KiB, medians of several runs, each
# program in turn as bench/peer.cpp runs them (SDL's silent sound driver, an
# empty home). Run it inside tests/with_xvfb.sh:
#   sh bench/memory_parts.sh [--runs R] [--seconds S] LABEL=COMMAND...
# The groups: LLVM's code and data (Mesa's llvmpipe compiles its shaders with
# it), the Mesa driver, the main heap (malloc's first arena, where the driver
# keeps textures and batches), anonymous maps (thread stacks, other arenas,
# large allocations, compiled shaders), the program's own file, every other
# file mapped (libraries, locale), and VmHWM, the peak.
set -eu
runs=3
seconds=6
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"

# One run of COMMAND: a line of the groups' KiB, in the order of the header.
sample() {
  sh -c "exec $1" >/dev/null 2>&1 &
  pid=$!
  sleep "$seconds" # the moment measured: steady play, S seconds after the start
  program=$(readlink "/proc/$pid/exe")
  awk -v program="$program" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anon]" : $6 }
    /^Rss:/ {
      if (name ~ /libLLVM/) group = "llvm"
      else if (name ~ /_dri\.so$/) group = "driver"
      else if (name == "[heap]") group = "heap"
      else if (name ~ /^\[/ || name ~ /^\/SYSV/) group = "anon"
      else if (name == program) group = "program"
      else group = "files"
      kib[group] += $2
    }
    END { printf "%d %d %d %d %d %d", kib["llvm"], kib["driver"], kib["heap"], kib["anon"], kib["program"], kib["files"] }
  ' "/proc/$pid/smaps"
  awk '/^VmHWM:/ { printf " %d\n", $2 }' "/proc/$pid/status"
  kill -9 $pid
  wait $pid 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for run in $(seq "$runs"); do
  for entry in "$@"; do
    label=${entry%%=*}
    echo "$label $(sample "${entry#*=}")" >>"$scratch/samples"
  done
done
echo "Medians of $runs runs, KiB resident after $seconds s."
echo
echo "| program | LLVM | Mesa driver | main heap | anonymous | program file | other files | peak (VmHWM) |"
echo "|---|---|---|---|---|---|---|---|"
for entry in "$@"; do
  label=${entry%%=*}
  line="| $label"
  for column in 2 3 4 5 6 7 8; do
    line="$line | $(awk -v l="$label" -v c=$column '$1 == l { print $c }' "$scratch/samples" | median)"
  done
  echo "$line |"
done
