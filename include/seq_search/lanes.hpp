// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The types the library's scans compare, its lanes, in one list.  Integer
// elements are compared by their bits, so the unsigned type of each width
// stands for every integer type of that width; floating-point elements are
// compared as numbers (-0.0 equals 0.0, NaN equals nothing).
//
// SEQ_SEARCH_DETAIL_FOR_EACH_LANE(X) expands to X(type, name) for each
// lane: the exported overloads, the scan tables and the instantiations all
// follow from it, so that a lane added here is added everywhere.
#define SEQ_SEARCH_DETAIL_FOR_EACH_LANE(X) \
  X(std::uint8_t, u8)                      \
  X(std::uint16_t, u16)                    \
  X(std::uint32_t, u32)                    \
  X(std::uint64_t, u64)                    \
  X(float, float)                          \
  X(double, double)

namespace seq_search::inline v1::detail {

// The unsigned integer of `bytes` bytes (1, 2, 4 or 8).
template <std::size_t bytes>
using unsigned_of_width = std::conditional_t<
    bytes == 1, std::uint8_t,
    std::conditional_t<bytes == 2, std::uint16_t,
                       std::conditional_t<bytes == 4, std::uint32_t, std::uint64_t>>>;

// The lane an element of type T is compared as.
template <typename T>
using lane_of = std::conditional_t<std::floating_point<T>, T, unsigned_of_width<sizeof(T)>>;

}  // namespace seq_search::inline v1::detail

#endif  // C++20
