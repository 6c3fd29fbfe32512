// SPDX-License-Identifier: MIT
#pragma once

// The lists the host builds, in its baseline code, and hands to each copy
// of the searches: `count` ones and then a 2, in every lane width.
#include <cstddef>
#include <cstdint>
#include <vector>

struct lists {
  std::vector<std::int8_t> int8;
  std::vector<char> chars;
  std::vector<std::uint16_t> uint16;
  std::vector<std::int32_t> int32;
  std::vector<std::uint64_t> uint64;
  std::vector<float> floats;
  std::vector<double> doubles;
};

// Whether every search finds the 2 of `all`, after `count` ones.
bool search_baseline(const lists& all, std::size_t count);
bool search_avx2(const lists& all, std::size_t count);
bool search_sse42(const lists& all, std::size_t count);
bool search_avx(const lists& all, std::size_t count);
// Built -mavx512f -mavx512bw, called where the processor has both.
bool search_avx512(const lists& all, std::size_t count);
