#!/bin/sh
# Pins golden.txt again: each recording it names is replayed by the program
# with no window, and the end state printed becomes its line. For a change
# that plays every game the same but changes the state's digest, such as a
# new row in the state table (src/state/game_state.h):
#   cmake --build --preset default --target repin_golden_replays
# A recording the program no longer replays to its end (a rule of play that
# changed) is refused and golden.txt left as it was: such a change records
# its games again (record_golden_replays).
#   sh tests/replays/repin_golden.sh PROGRAM REPLAYS_FOLDER SHIPPED_RESOURCES
set -eu
program=$1
replays=$2
shipped=$3

# The program beside the shipped images and sounds and the test levels, as
# the recordings were made (golden_replays_test.cpp sets up the same).
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
mkdir "$place/resources"
cp "$program" "$place/brickfall"
cp "$shipped"/*.png "$shipped"/*.wav "$replays"/levels/* "$place/resources/"

pinned="$place/golden.txt"
while IFS= read -r line; do
  case "$line" in
  '#'* | '') printf '%s\n' "$line" >>"$pinned" ;;
  *)
    file=${line%%"	"*}
    if ! state=$("$place/brickfall" --replay "$replays/$file" --headless 2>&1); then
      echo "golden.txt left as it was: $file no longer replays: $state" >&2
      exit 1
    fi
    printf '%s\t%s\n' "$file" "$state" >>"$pinned"
    [ "$line" = "$file	$state" ] || echo "$file: $state"
    ;;
  esac
done <"$replays/golden.txt"
# Beside the old file, then renamed over it: never half written.
cp "$pinned" "$replays/golden.txt.new"
mv "$replays/golden.txt.new" "$replays/golden.txt"
