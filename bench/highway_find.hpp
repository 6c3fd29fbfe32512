// SPDX-License-Identifier: MIT
#pragma once

// Highway's Find and FindIf, compiled for every instruction set Highway targets and
// chosen for this processor at run time, as a library user would call it:
// the offset of the first element found, or `count`.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bench {

// Find, and FindIf asked "greater than `value`" and "not equal to
// `value`", for each element type the benchmarks search.
#define BENCH_HIGHWAY_DECLARATIONS(T)                                              \
  std::size_t highway_find(const T* elements, std::size_t count, T value);         \
  std::size_t highway_find_greater(const T* elements, std::size_t count, T value); \
  std::size_t highway_find_not_equal(const T* elements, std::size_t count, T value);
BENCH_HIGHWAY_DECLARATIONS(std::uint8_t)
BENCH_HIGHWAY_DECLARATIONS(std::uint16_t)
BENCH_HIGHWAY_DECLARATIONS(std::int32_t)
BENCH_HIGHWAY_DECLARATIONS(std::uint64_t)
BENCH_HIGHWAY_DECLARATIONS(float)
BENCH_HIGHWAY_DECLARATIONS(double)
#undef BENCH_HIGHWAY_DECLARATIONS

// The instruction set Highway chose here.
const char* highway_target();

// Keeps Highway to vectors no wider than the named set's ("AVX2": 32
// bytes; "SSE2": 16 bytes, with SSSE3, the narrowest Highway has on
// x86-64).  Other names change nothing.
void limit_highway_to(std::string_view instruction_set);

}  // namespace bench
