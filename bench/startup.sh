#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times a whole normal dialogue run of the program against a minimal C
# program that reads the same input and writes the same bytes, pair by pair.
#   bench/startup.sh [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null

input=$(mktemp)
trap 'rm -f "$input"' EXIT
printf '3\n4\n7\n9\n7\n' >"$input"

program=build/bench/sequential_search_test/sequential_search_test
baseline=build/bench/bench/minimal_dialogue
# Same bytes first: the comparison only means something if they agree.
cmp <("$program" <"$input") <("$baseline" <"$input")

# Pinned to the last processor this shell may use (as "0-1" or "0,2,5").
cpu=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')
taskset -c "$cpu" build/bench/bench/startup_bench "$program" "$baseline" "$input" "${1:-1000}"
