// SPDX-License-Identifier: MIT
// Every scan the library has for this processor, sequential_search, find
// and the other questions (find_last, count, find_if with each kind of
// question, find_first_of), against a plain loop on arbitrary lists and
// values of every lane type.  The list is copied into storage of its exact size, so that
// AddressSanitizer catches a read past either end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ranges>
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

// The first element that `holds`, the last, and how many, plainly.
template <typename Lane, typename Holds>
std::size_t first_that(const Lane* elements, std::size_t count, Holds holds) {
  for (std::size_t i = 0; i < count; ++i) {
    if (holds(elements[i])) {
      return i;
    }
  }
  return count;
}
template <typename Lane>
std::size_t last_equal(const Lane* elements, std::size_t count, Lane value) {
  for (std::size_t i = count; i-- > 0;) {
    if (elements[i] == value) {
      return i;
    }
  }
  return count;
}

// Whether a lane answers a scan's question, plainly.
template <typename Lane>
bool answers(const seq_search::detail::lane_question<Lane>& question, Lane x) {
  using seq_search::detail::question_kind;
  const Lane low = question.value[0];
  const Lane high = question.value[1];
  bool within = false;
  if constexpr (std::numeric_limits<Lane>::is_iec559) {
    within = low <= x && x <= high;
  } else {
    within = static_cast<Lane>(x - low) <= static_cast<Lane>(high - low);
  }
  switch (question.kind) {
    case question_kind::within:
      return within;
    case question_kind::outside:
      return !within;
    case question_kind::equal_to_any:
      break;
  }
  return std::find(question.value, question.value + question.values, x) !=
         question.value + question.values;
}

// The other questions, of `value` and of `other` (the list's first
// element, or the value), through the public operations and each scan.
template <typename Lane>
void ask_the_rest(const Lane* elements, std::size_t count, Lane value) {
  namespace scan = seq_search::detail::scan;
  const std::span<const Lane> list(elements, count);
  const Lane other = count > 0 ? elements[0] : value;
  const std::size_t last = last_equal(elements, count, value);
  const auto equal = static_cast<std::size_t>(std::count(list.begin(), list.end(), value));
  require(seq_search::find_last(list, value) == last);
  require(seq_search::count(list, value) == equal);
  require(seq_search::contains(list, value) == (equal > 0));
  const auto offset = [&list](auto it) { return static_cast<std::size_t>(it - list.begin()); };
  const auto check_if = [&](const auto& predicate) {
    require(seq_search::find_if(list, predicate) == offset(std::ranges::find_if(list, predicate)));
    require(seq_search::find_if_not(list, predicate) ==
            offset(std::ranges::find_if_not(list, predicate)));
  };
  check_if(seq_search::less_than{value});
  check_if(seq_search::greater_equal{value});
  check_if(seq_search::not_equal_to{value});
  check_if(seq_search::in_range{std::min(value, other), std::max(value, other)});
  const Lane pair[] = {other, value};
  require(seq_search::find_first_of(list, pair) ==
          first_that(elements, count, [&](Lane x) { return x == value || x == other; }));
  // Each scan on the lane questions themselves, the integers' ranges
  // wrapping past their largest value.
  using seq_search::detail::question_kind;
  const seq_search::detail::lane_question<Lane> questions[] = {
      {question_kind::within, 0, {value, other, Lane{}, Lane{}}},
      {question_kind::outside, 0, {value, other, Lane{}, Lane{}}},
      {question_kind::equal_to_any, 3, {other, value, other, Lane{}}}};
  for (const auto set : scan::sets_that_run_here()) {
    const scan::lane_scans<Lane>& scans = scan::scans_for_lane<Lane>(*scan::scans_for(set));
    require(scans.find_last(elements, count, value) == last);
    require(scans.count(elements, count, value) == equal);
    for (const auto& question : questions) {
      require(scans.find_if(elements, count, question) ==
              first_that(elements, count, [&question](Lane x) { return answers(question, x); }));
    }
  }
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
        seq_search::detail::scan::scans_for_lane<Lane>(*seq_search::detail::scan::scans_for(set))
            .find;
    require(find(elements.get(), count, value) == expected);
  }
  ask_the_rest(elements.get(), count, value);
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
