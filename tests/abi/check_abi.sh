#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares the ABI of a built libseq_search.so, or libseq_search_parallel.so,
# with the baseline kept in the repository (seq_search/libseq_search.abi,
# seq_search/libseq_search_parallel.abi), with libabigail's abidiff.
# Fails on any change but added symbols (a symbol removed or changed, a
# type's size or layout changed); added symbols, which belong in a new
# version node of the library's map, are listed and pass.
#
#   tests/abi/check_abi.sh LIBRARY            compare
#   tests/abi/check_abi.sh --update LIBRARY   write the baseline anew
set -euo pipefail
cd "$(dirname "$0")/../.."
library=${@: -1}
name=$(basename "$library" .so)
baseline=seq_search/$name.abi
# Only the types a library's users see count: the public headers' for the
# library, and for the parallel library the table of its one entry, which
# the library (built from the same release or another) reads.
case $name in
  libseq_search) public=(--headers-dir include) ;;
  libseq_search_parallel) public=(--headers-dir seq_search) ;;
  *)
    echo "abi-check: no baseline for $library" >&2
    exit 2
    ;;
esac

if [[ ${1:-} == --update ]]; then
  abidw "${public[@]}" --drop-private-types --no-corpus-path --no-comp-dir-path \
    --out-file "$baseline" "$library"
  echo "wrote $baseline"
  exit 0
fi

diff=(abidiff "${public[@]/#--headers-dir/--headers-dir2}" --drop-private-types)
# Anything but added symbols is a change that the programs built against
# the baseline may not survive: a type's size or layout, a symbol removed
# or changed.  (abidiff's status: bit 0 an error, bit 1 a usage error,
# bit 2 a change, bit 3 an incompatible one.)
status=0
"${diff[@]}" --no-added-syms "$baseline" "$library" || status=$?
if ((status != 0)); then
  echo "abi-check: $library is not compatible with $baseline (abidiff status $status)" >&2
  exit 1
fi
# Added symbols are compatible: listed, for the review of the version node.
status=0
"${diff[@]}" "$baseline" "$library" || status=$?
if ((status != 0)); then
  echo "abi-check: symbols added, otherwise the same ABI as $baseline"
else
  echo "abi-check: the same ABI as $baseline"
fi
