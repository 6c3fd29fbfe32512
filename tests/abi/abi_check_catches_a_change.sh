#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The ABI check itself, on a change it must refuse: a copy of the sources
# with a member added to integer_array, its shared library built with the
# `abi` preset (libseq_search.so with debug information), as the check's
# own is, and compared with the baseline.
#   tests/abi/abi_check_catches_a_change.sh WORK_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$1
rm -rf "$work"
mkdir -p "$work"
# What the library is built from.
cp -r CMakeLists.txt CMakePresets.json cmake include seq_search support "$work"
sed -i 's/^  std::int32_t last;$/  std::int32_t last;\n  std::int32_t stride;/' "$work/include/seq_search/integer_array.hpp"
grep -q 'std::int32_t stride;' "$work/include/seq_search/integer_array.hpp"
# Warnings are not errors here: the added member is left out of the
# library's initializers, which is the change under test.
(cd "$work" && cmake --preset abi -DSEQ_SEARCH_WARNINGS_AS_ERRORS=OFF >/dev/null &&
  cmake --build --preset abi) >"$work/build.log" 2>&1 || {
  cat "$work/build.log"
  exit 1
}
if tests/abi/check_abi.sh "$work/build/abi/seq_search/libseq_search.so" >"$work/abidiff.txt" 2>&1; then
  cat "$work/abidiff.txt"
  echo "abi-check passed a member added to integer_array" >&2
  exit 1
fi
grep -q 'integer_array' "$work/abidiff.txt"
echo "abi-check refuses a member added to integer_array, as it must"
