// SPDX-License-Identifier: MIT
// The scans of one instruction set: the kernel (kernel.hpp) on the set's
// operations, SEQ_SEARCH_SCAN_OPS, for every lane type and question, in
// the table SEQ_SEARCH_SCAN_TABLE.  The build compiles this file once for
// each set, with its flags.  No inline function here reaches the linker,
// which could keep a copy built for a wider set for every caller: the
// kernel is always inlined, the scans are in an unnamed namespace.

#include "seq_search/kernel.hpp"
#include "seq_search/scan.hpp"

namespace seq_search::inline v1::detail::scan {
namespace {

namespace here = detail::SEQ_SEARCH_TARGET;
using here::asking;
template <typename Lane>
using ops = here::SEQ_SEARCH_SCAN_OPS<Lane>;

template <asking asked, typename Lane, typename Question>
std::size_t scan_for(const Lane* elements, std::size_t count, const Question& question) noexcept {
  return here::scan<asked, ops<Lane>>(elements, count, question);
}

// Equality with a floating-point value other than zero (-0.0 equals 0.0)
// and NaN is equality of the bits: asked of integer lanes where the set
// compares those faster (equal_by_bits).
template <asking asked, typename Lane>
std::size_t scan_equal(const Lane* elements, std::size_t count, Lane value) noexcept {
  if constexpr (requires { requires ops<Lane>::equal_by_bits; }) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
    if (value != 0 && value == value) {
#pragma GCC diagnostic pop
      using bits = unsigned_of_width<sizeof(Lane)>;
      return scan_for<asked>(reinterpret_cast<const bits*>(elements), count,
                             __builtin_bit_cast(bits, value));
    }
  }
  return scan_for<asked>(elements, count, value);
}

template <typename Lane>
std::size_t find(const Lane* elements, std::size_t count, Lane value) noexcept {
  return scan_equal<asking::first>(elements, count, value);
}
template <typename Lane>
std::size_t find_last(const Lane* elements, std::size_t count, Lane value) noexcept {
  return scan_equal<asking::last>(elements, count, value);
}
template <typename Lane>
std::size_t count(const Lane* elements, std::size_t count, Lane value) noexcept {
  return scan_equal<asking::count>(elements, count, value);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"

// The first lane within [low, high] (or, not `inside`, outside it), asked
// as one comparison where one decides: bounds of one value, or an
// infinite floating-point bound (every number is on its side).
template <typename Lane>
std::size_t find_in_bounds(const Lane* elements, std::size_t count, Lane low, Lane high,
                           bool inside) noexcept {
  using here::one_comparison;
  if (low == high) {
    using not_equal = here::one_bound_question<Lane, one_comparison::equal, false>;
    return inside ? find(elements, count, low)
                  : scan_for<asking::first>(elements, count, not_equal{low});
  }
  if constexpr (std::floating_point<Lane>) {
    constexpr Lane infinity = static_cast<Lane>(__builtin_huge_val());
    if (high == infinity) {
      using at_least = here::one_bound_question<Lane, one_comparison::at_least, true>;
      using below = here::one_bound_question<Lane, one_comparison::at_least, false>;
      return inside ? scan_for<asking::first>(elements, count, at_least{low})
                    : scan_for<asking::first>(elements, count, below{low});
    }
    if (low == -infinity) {
      using at_most = here::one_bound_question<Lane, one_comparison::at_most, true>;
      using above = here::one_bound_question<Lane, one_comparison::at_most, false>;
      return inside ? scan_for<asking::first>(elements, count, at_most{high})
                    : scan_for<asking::first>(elements, count, above{high});
    }
  } else if (static_cast<Lane>(high - low) == static_cast<Lane>(~Lane{0})) {
    return inside ? 0 : count;  // every lane is within: the first, or none outside
  }
  return inside ? scan_for<asking::first>(elements, count, here::within<Lane>{low, high})
                : scan_for<asking::first>(elements, count, here::outside<Lane>{low, high});
}

// The first lane equal to any of four values, repeats asking nothing more.
template <typename Lane>
std::size_t find_any_of(const Lane* elements, std::size_t count, Lane first, Lane second,
                        Lane third, Lane fourth) noexcept {
  if (third == first && fourth == first) {
    return second == first ? find(elements, count, first)
                           : scan_for<asking::first>(elements, count,
                                                     here::equal_to_any<Lane, 2>{{first, second}});
  }
  return scan_for<asking::first>(elements, count,
                                 here::equal_to_any<Lane, 4>{{first, second, third, fourth}});
}

#pragma GCC diagnostic pop

// A question as the inline search hands it over in memory.
template <typename Lane>
std::size_t find_if(const Lane* elements, std::size_t count,
                    const lane_question<Lane>& question) noexcept {
  const Lane* value = question.value;
  if (question.kind != question_kind::equal_to_any) {
    return find_in_bounds(elements, count, value[0], value[1],
                          question.kind == question_kind::within);
  }
  const std::uint8_t given = question.values;
  return find_any_of(elements, count, value[0], given > 1 ? value[1] : value[0],
                     given > 2 ? value[2] : value[0], given > 3 ? value[3] : value[0]);
}

// A find of 32-bit lanes answering in indices, an int32_t read unsigned.
std::int32_t search_index(integer_array list, std::int32_t value) noexcept {
  const auto count = static_cast<std::size_t>(std::int64_t{list.last} - list.first) + 1;
  const std::size_t offset = find(reinterpret_cast<const std::uint32_t*>(list.elements), count,
                                  static_cast<std::uint32_t>(value));
  return here::index_at(list.first, offset, count);
}

constexpr scan_table table() {
  scan_table made{};
#define SEQ_SEARCH_DETAIL_SCANS_OF(lane, name)                                       \
  static_cast<lane_scans<lane>&>(made) = {&find<lane>,           &find_if<lane>,     \
                                          &find_in_bounds<lane>, &find_any_of<lane>, \
                                          &find_last<lane>,      &count<lane>};
  SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_SCANS_OF)
#undef SEQ_SEARCH_DETAIL_SCANS_OF
  made.index_search = &search_index;
  return made;
}

}  // namespace

extern const scan_table SEQ_SEARCH_SCAN_TABLE = table();

}  // namespace seq_search::inline v1::detail::scan
