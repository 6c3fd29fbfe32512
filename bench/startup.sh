#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times whole normal dialogue runs of two programs on the same input, pair
# by pair:
#   bench/startup.sh [PAIRS]             the program against a minimal C
#                                        program that writes the same bytes
#   bench/startup.sh --packaged [PAIRS]  the packaged program (the shared
#                                        library and the system's C++
#                                        runtime, as make package builds it)
#                                        against the static one of make run
set -euo pipefail
cd "$(dirname "$0")/.."

packaged=
if [[ ${1:-} == --packaged ]]; then
  packaged=1
  shift
fi

cmake --preset bench >/dev/null
cmake --build --preset bench --target seq_search_startup_bench seq_search_minimal_dialogue \
  seq_search_program >/dev/null
if [[ -n $packaged ]]; then
  for preset in package release; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target seq_search_program >/dev/null
  done
  program=build/package/sequential_search_test/sequential_search_test
  baseline=build/release/sequential_search_test/sequential_search_test
  # What each loads, for the record.
  for binary in "$program" "$baseline"; do
    echo "$binary loads:$(ldd "$binary" | awk '{printf " %s", $1}')"
  done
else
  program=build/bench/sequential_search_test/sequential_search_test
  baseline=build/bench/bench/minimal_dialogue
fi

input=$(mktemp)
trap 'rm -f "$input"' EXIT
printf '3\n4\n7\n9\n7\n' >"$input"

# Same bytes first: the comparison only means something if they agree.
cmp <("$program" <"$input") <("$baseline" <"$input")

# Pinned to the last processor this shell may use (as "0-1" or "0,2,5").
cpu=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')
taskset -c "$cpu" build/bench/bench/startup_bench "$program" "$baseline" "$input" "${1:-1000}"
