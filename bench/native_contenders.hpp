// SPDX-License-Identifier: MIT
#pragma once

// The standard algorithms compiled with -O3 -march=native: what the
// library's other questions are held to.

#include <cstddef>
#include <cstdint>

namespace bench {

template <typename T>
std::size_t std_count(const T* elements, std::size_t count, T value);
template <typename T>
std::size_t std_find_if_greater(const T* elements, std::size_t count, T value);
template <typename T>
std::size_t std_find_if_not_equal(const T* elements, std::size_t count, T value);
template <typename T>
std::size_t std_find_first_of(const T* elements, std::size_t count, const T (&values)[3]);
template <typename T>
std::size_t std_find_last(const T* elements, std::size_t count, T value);

}  // namespace bench
