// SPDX-License-Identifier: MIT
// The library's finds: each a jump to the scan of its lane type in the
// instruction set chosen now.

#include "seq_search/find.hpp"

#include "seq_search/checked_search.hpp"
#include "seq_search/scan.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

namespace {

template <typename Lane>
std::size_t find_with_current_scans(const void* elements, std::size_t count, Lane value) noexcept {
  return scan::find_in<Lane>(current_scans())(static_cast<const Lane*>(elements), count, value);
}

}  // namespace

std::size_t find_in_library(const void* elements, std::size_t count, std::uint8_t value) noexcept {
  return find_with_current_scans(elements, count, value);
}

std::size_t find_in_library(const void* elements, std::size_t count, std::uint16_t value) noexcept {
  return find_with_current_scans(elements, count, value);
}

std::size_t find_in_library(const void* elements, std::size_t count, std::uint32_t value) noexcept {
  return find_with_current_scans(elements, count, value);
}

std::size_t find_in_library(const void* elements, std::size_t count, std::uint64_t value) noexcept {
  return find_with_current_scans(elements, count, value);
}

std::size_t find_in_library(const void* elements, std::size_t count, float value) noexcept {
  return find_with_current_scans(elements, count, value);
}

std::size_t find_in_library(const void* elements, std::size_t count, double value) noexcept {
  return find_with_current_scans(elements, count, value);
}

}  // namespace detail
}  // namespace v1
}  // namespace seq_search
