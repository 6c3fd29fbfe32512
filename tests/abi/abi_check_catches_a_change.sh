#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The ABI check itself, on a change it must refuse: a copy of the sources
# with a member added to integer_array, its shared library built as
# BUILD_DIR's was (a preset that builds libseq_search.so with debug
# information), compared with the baseline.
#   tests/abi/abi_check_catches_a_change.sh WORK_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$1
rm -rf "$work"
mkdir -p "$work"
# What the library is built from.
cp -r CMakeLists.txt cmake include seq_search support "$work"
sed -i 's/^  std::int32_t last;$/  std::int32_t last;\n  std::int32_t stride;/' "$work/include/seq_search/integer_array.hpp"
grep -q 'std::int32_t stride;' "$work/include/seq_search/integer_array.hpp"
cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG -fno-var-tracking" \
  -DSEQ_SEARCH_INSTALL=OFF -DSEQ_SEARCH_BUILD_PROGRAM=OFF -DSEQ_SEARCH_BUILD_TESTS=OFF \
  -DSEQ_SEARCH_PYTHON=OFF >/dev/null
cmake --build "$work/build" --target seq_search >"$work/build.log" 2>&1 || {
  cat "$work/build.log"
  exit 1
}
if tests/abi/check_abi.sh "$work/build/seq_search/libseq_search.so" >"$work/abidiff.txt" 2>&1; then
  cat "$work/abidiff.txt"
  echo "abi-check passed a member added to integer_array" >&2
  exit 1
fi
grep -q 'integer_array' "$work/abidiff.txt"
echo "abi-check refuses a member added to integer_array, as it must"
