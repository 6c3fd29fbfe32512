// SPDX-License-Identifier: MIT
// Every scan the library has for this processor, and sequential_search,
// against a plain loop on arbitrary lists, values and bounds.  The list is
// copied into storage of its exact size, so that AddressSanitizer catches a
// read past either end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

std::int32_t reference(const std::int32_t* elements, std::int32_t count, std::int32_t first,
                       std::int32_t value) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (elements[i] == value) {
      return first + i;
    }
  }
  return 0;
}

}  // namespace

// Input: the value (4 bytes), whether the bounds end at the largest index
// (1 byte), then the elements, 4 bytes each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t header = 5;
  if (size < header) {
    return 0;
  }
  std::int32_t value = 0;
  std::memcpy(&value, data, sizeof value);
  const bool at_top = (data[4] & 1U) != 0;
  const auto count = static_cast<std::int32_t>((size - header) / sizeof(std::int32_t));

  const auto elements = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(count));
  std::memcpy(elements.get(), data + header,
              static_cast<std::size_t>(count) * sizeof(std::int32_t));
  // Make the value likelier to be there: every byte equal to 0xEE in the
  // header turns the element at that place into the value.
  for (std::int32_t i = 0; i < count && i < 4; ++i) {
    if (data[i] == 0xEE) {
      elements[static_cast<std::size_t>(count - 1 - i)] = value;
    }
  }

  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t first = at_top && count > 0 ? largest - (count - 1) : 1;
  const std::int32_t last = first + (count - 1);
  const std::int32_t expected = reference(elements.get(), count, first, value);

  require(seq_search::sequential_search({elements.get(), first, last}, value) == expected);
  if (count > 0) {
    for (const auto set : seq_search::detail::scan::sets_that_run_here()) {
      require(seq_search::detail::scan::scans_for(set)->index_search(elements.get(), first, last,
                                                                       value) == expected);
    }
  }
  return 0;
}
