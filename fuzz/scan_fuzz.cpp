// SPDX-License-Identifier: MIT
// Every scan the library has for this processor, sequential_search and
// find, against a plain loop on arbitrary lists and values of every lane
// type.  The list is copied into storage of its exact size, so that
// AddressSanitizer catches a read past either end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>

#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

template <typename Lane>
std::size_t reference(const Lane* elements, std::size_t count, Lane value) {
  for (std::size_t i = 0; i < count; ++i) {
    if (elements[i] == value) {
      return i;
    }
  }
  return count;
}

// The 32-bit search with bounds: whether they end at the largest index
// (flags bit 1), every scan's index search and sequential_search.
void search_with_bounds(const std::int32_t* elements, std::size_t count, std::int32_t value,
                        unsigned flags) {
  if (count > 1000) {
    return;
  }
  const auto elements_count = static_cast<std::int32_t>(count);
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  const bool at_top = (flags & 2U) != 0;
  const std::int32_t first = at_top && count > 0 ? largest - (elements_count - 1) : 1;
  const std::int32_t last = first + (elements_count - 1);
  const std::size_t offset = reference(elements, count, value);
  const std::int32_t expected = offset < count ? first + static_cast<std::int32_t>(offset) : 0;
  require(seq_search::sequential_search({elements, first, last}, value) == expected);
  if (count > 0) {
    for (const auto set : seq_search::detail::scan::sets_that_run_here()) {
      const seq_search::integer_array list{elements, first, last};
      require(seq_search::detail::scan::scans_for(set)->index_search(list, value) == expected);
    }
  }
}

// Input after the lane selector: flags (1 byte), the value, then the
// elements.  Flags: bit 0 puts the value last; for floating-point lanes,
// bit 2 makes the value 0.0 and every element whose first byte is 0x80 a
// -0.0, and bit 3 makes every element whose first byte is 0x7F a NaN, and
// the value a NaN when bit 4 is set too.
template <typename Lane>
void find_lanes(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + sizeof(Lane)) {
    return;
  }
  const unsigned flags = data[0];
  Lane value{};
  std::memcpy(&value, data + 1, sizeof value);
  const std::size_t count = (size - 1 - sizeof(Lane)) / sizeof(Lane);
  const auto elements = std::make_unique<Lane[]>(count);
  std::memcpy(elements.get(), data + 1 + sizeof(Lane), count * sizeof(Lane));
  if constexpr (std::numeric_limits<Lane>::is_iec559) {
    const std::uint8_t* raw = data + 1 + sizeof(Lane);
    for (std::size_t i = 0; i < count; ++i) {
      if ((flags & 4U) != 0 && raw[i * sizeof(Lane)] == 0x80) {
        elements[i] = Lane(-0.0);
      }
      if ((flags & 8U) != 0 && raw[i * sizeof(Lane)] == 0x7F) {
        elements[i] = std::numeric_limits<Lane>::quiet_NaN();
      }
    }
    if ((flags & 4U) != 0) {
      value = Lane(0.0);
    }
    if ((flags & 24U) == 24U) {
      value = std::numeric_limits<Lane>::quiet_NaN();
    }
  }
  if ((flags & 1U) != 0 && count > 0) {
    elements[count - 1] = value;
  }
  const std::size_t expected = reference(elements.get(), count, value);
  require(seq_search::find(std::span<const Lane>(elements.get(), count), value) == expected);
  for (const auto set : seq_search::detail::scan::sets_that_run_here()) {
    const auto find =
        seq_search::detail::scan::find_in<Lane>(*seq_search::detail::scan::scans_for(set));
    require(find(elements.get(), count, value) == expected);
  }
  if constexpr (sizeof(Lane) == 4 && !std::numeric_limits<Lane>::is_iec559) {
    search_with_bounds(reinterpret_cast<const std::int32_t*>(elements.get()), count,
                       static_cast<std::int32_t>(value), flags);
  }
}

}  // namespace

// Input: the lane type (one byte: 8-, 16-, 32-, 64-bit integers, float,
// double), then what find_lanes reads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::uint8_t* rest = data + 1;
  const std::size_t rest_size = size - 1;
  switch (data[0] % 6) {
    case 0:
      find_lanes<std::uint8_t>(rest, rest_size);
      break;
    case 1:
      find_lanes<std::uint16_t>(rest, rest_size);
      break;
    case 2:
      find_lanes<std::uint32_t>(rest, rest_size);
      break;
    case 3:
      find_lanes<std::uint64_t>(rest, rest_size);
      break;
    case 4:
      find_lanes<float>(rest, rest_size);
      break;
    default:
      find_lanes<double>(rest, rest_size);
      break;
  }
  return 0;
}
