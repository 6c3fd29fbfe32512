// SPDX-License-Identifier: MIT
// Every scan the library has for this processor, for every lane type,
// against a plain loop: lists of every length to past the widest scan's
// second block, matches at the first element, a quarter, the middle and
// the last, every start within a 64-byte line, a lone match at every
// offset, and lists against unreadable pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "search_lists.hpp"
#include "seq_search/scan.hpp"

namespace {

namespace scan = seq_search::detail::scan;

constexpr std::size_t line_bytes = 64;

// Past the widest scan's first vector and two blocks of 1024 bytes, so
// that the rest after the blocks takes every shape.
constexpr std::size_t longest_bytes = 64 + 2 * 1024 + 1100;

// An element that differs from `value`: in one bit for an integer lane
// (so a scan that compares too little of an element is caught), and by a
// varying amount for a floating-point one.
template <typename Lane>
Lane unlike(Lane value, std::size_t i) {
  if constexpr (std::is_floating_point_v<Lane>) {
    return value + static_cast<Lane>(i % 1000 + 1);
  } else {
    return static_cast<Lane>(value ^ static_cast<Lane>(Lane{1} << (i % (8 * sizeof(Lane)))));
  }
}

// `count` elements unlike `value`, with value at `match` (none when match
// >= count) and again at every third place after it.
template <typename Lane>
std::vector<Lane> lanes_with_match(std::size_t count, std::size_t match, Lane value) {
  std::vector<Lane> elements(count);
  for (std::size_t i = 0; i < count; ++i) {
    elements[i] = i == match || (i > match && (i - match) % 3 == 0) ? value : unlike(value, i);
  }
  return elements;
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

// Storage with room to place a list at any shift within a line.
template <typename Lane>
class line_storage {
 public:
  explicit line_storage(std::size_t count) : storage_(count + 2 * line_bytes / sizeof(Lane)) {}

  // `elements` copied to `shift` elements past a 64-byte boundary.
  Lane* place(const std::vector<Lane>& elements, std::size_t shift) {
    const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
    const std::size_t aligned = (line_bytes - address % line_bytes) % line_bytes / sizeof(Lane);
    Lane* start = storage_.data() + aligned + shift;
    if (!elements.empty()) {  // an empty vector's data() may be null
      std::memcpy(start, elements.data(), elements.size() * sizeof(Lane));
    }
    return start;
  }

 private:
  std::vector<Lane> storage_;
};

// The scans under test: every set's that runs here.
struct set_case {
  std::string name;
  const scan::scan_table* scans;
};

std::vector<set_case> sets_here() {
  std::vector<set_case> all;
  for (const scan::instruction_set set : scan::sets_that_run_here()) {
    all.push_back({scan::name(set), scan::scans_for(set)});
  }
  return all;
}

template <typename Lane>
class lane_scans : public testing::Test {};

using lane_types =
    testing::Types<std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, float, double>;
TYPED_TEST_SUITE(lane_scans, lane_types);

TYPED_TEST(lane_scans, agree_for_every_length_match_and_start) {
  using Lane = TypeParam;
  constexpr std::size_t longest = longest_bytes / sizeof(Lane);
  constexpr std::size_t shifts = line_bytes / sizeof(Lane);
  const Lane value = std::is_floating_point_v<Lane> ? Lane(-2.5) : Lane(0xA5);
  line_storage<Lane> storage(longest);
  for (const set_case& set : sets_here()) {
    const scan::find_function<Lane> find = scan::scans_for_lane<Lane>(*set.scans).find;
    for (std::size_t count = 0; count <= longest; count += count < 600 / sizeof(Lane) ? 1 : 11) {
      for (const std::size_t match : {std::size_t{0}, count / 4, count / 2, count - 1, count}) {
        const std::vector<Lane> elements = lanes_with_match(count, match, value);
        const std::size_t expected = reference(elements.data(), count, value);
        for (std::size_t shift = 0; shift < shifts; ++shift) {
          ASSERT_EQ(find(storage.place(elements, shift), count, value), expected)
              << set.name << ", " << count << " elements " << shift
              << " past a line, first match at " << match;
        }
      }
    }
  }
}

// A lone match, which only one read of the list sees: a read left out of
// the test for a match is caught here, where repeated matches would hide
// it.  At every offset of every short list, and of a long one at every
// start within a line (where the first aligned block begins).
TYPED_TEST(lane_scans, find_a_lone_match_wherever_it_is) {
  using Lane = TypeParam;
  constexpr std::size_t longest = longest_bytes / sizeof(Lane);
  const Lane value = std::is_floating_point_v<Lane> ? Lane(7) : Lane(0x7F);
  line_storage<Lane> storage(longest);
  for (const set_case& set : sets_here()) {
    const scan::find_function<Lane> find = scan::scans_for_lane<Lane>(*set.scans).find;
    for (std::size_t count = 1; count <= 300; ++count) {
      std::vector<Lane> elements = lanes_with_match(count, count, value);
      for (std::size_t match = 0; match < count; ++match) {
        const Lane kept = elements[match];
        elements[match] = value;
        ASSERT_EQ(find(elements.data(), count, value), match)
            << set.name << ", " << count << " elements, the one match at " << match;
        elements[match] = kept;
      }
    }
    const std::vector<Lane> no_match = lanes_with_match(longest, longest, value);
    for (std::size_t shift = 0; shift < line_bytes / sizeof(Lane); ++shift) {
      Lane* start = storage.place(no_match, shift);
      for (std::size_t match = 0; match < longest; ++match) {
        start[match] = value;
        ASSERT_EQ(find(start, longest, value), match)
            << set.name << ", start " << shift << " past a line, the one match at " << match;
        start[match] = no_match[match];
      }
    }
  }
}

// The last of two matches close together, with nothing after them, in
// lists long enough for blocks, at every start within a line: whichever
// read holds the two (the last vector, a block, the rest after the blocks
// or the list's first vector) must answer its higher one.  Repeated
// matches further on, as elsewhere in this file, would hide a read that
// answered its lower one.
TYPED_TEST(lane_scans, find_last_of_two_close_matches_in_long_lists) {
  using Lane = TypeParam;
  constexpr std::size_t lanes = 64 / sizeof(Lane);                       // the widest vector's
  constexpr std::size_t block_lanes = std::size_t{1024} / sizeof(Lane);  // the widest block
  constexpr std::size_t longest = 8 * lanes + 2 * block_lanes + 2 * lanes;
  const Lane value = std::is_floating_point_v<Lane> ? Lane(7) : Lane(0x7F);
  line_storage<Lane> storage(longest);
  const std::size_t pairs[][2] = {{0, 1}, {1, lanes / 2}, {lanes / 2, lanes + 1}};
  for (const set_case& set : sets_here()) {
    const scan::find_function<Lane> find_last = scan::scans_for_lane<Lane>(*set.scans).find_last;
    for (std::size_t count = 8 * lanes + 1; count <= longest; count += 3) {
      const std::vector<Lane> none = lanes_with_match(count, count, value);
      for (const auto& pair : pairs) {
        for (const std::size_t start : {count - 2 * lanes - 2, std::size_t{0}}) {
          std::vector<Lane> elements = none;
          elements[start + pair[0]] = value;
          elements[start + pair[1]] = value;
          for (std::size_t shift = 0; shift < line_bytes / sizeof(Lane); ++shift) {
            ASSERT_EQ(find_last(storage.place(elements, shift), count, value), start + pair[1])
                << set.name << ", " << count << " elements " << shift << " past a line, matches at "
                << start + pair[0] << " and " << start + pair[1];
          }
        }
      }
    }
  }
}

TYPED_TEST(lane_scans, read_nothing_outside_the_list) {
  using Lane = TypeParam;
  guarded_page page;
  const std::size_t most = std::min<std::size_t>(page.capacity<Lane>(), 1100 / sizeof(Lane) + 70);
  for (const set_case& set : sets_here()) {
    const scan::find_function<Lane> find = scan::scans_for_lane<Lane>(*set.scans).find;
    for (std::size_t count = 1; count <= most; ++count) {
      for (const std::size_t match : {count, count - 1, std::size_t{0}}) {  // none, last, first
        for (const Lane value : {Lane(0), Lane(7)}) {  // 0: what a masked-out lane reads as
          const std::vector<Lane> elements = lanes_with_match(count, match, value);
          const std::size_t expected = reference(elements.data(), count, value);
          ASSERT_EQ(find(page.after_lower_guard(elements), count, value), expected)
              << set.name << ", " << count << " elements after the guard";
          ASSERT_EQ(find(page.before_upper_guard(elements), count, value), expected)
              << set.name << ", " << count << " elements before the guard";
        }
      }
    }
  }
}

// A list that starts inside its lanes' alignment, as in a byte buffer, a
// packed record or a mapped file: at every byte within a lane, against
// either unreadable page, long enough for the blocks, whose loads must not
// take the list for aligned.
TYPED_TEST(lane_scans, read_lists_at_every_byte_within_a_lane) {
  using Lane = TypeParam;
  guarded_page page;
  const std::size_t most = std::min<std::size_t>(page.capacity<Lane>() - 1, 2300 / sizeof(Lane));
  for (const set_case& set : sets_here()) {
    const scan::find_function<Lane> find = scan::scans_for_lane<Lane>(*set.scans).find;
    for (std::size_t count = 1; count <= most; count += count < 300 / sizeof(Lane) ? 1 : 7) {
      for (const std::size_t match : {count, count - 1, count / 2, std::size_t{0}}) {
        const Lane value = Lane(7);
        const std::vector<Lane> elements = lanes_with_match(count, match, value);
        const std::size_t expected = reference(elements.data(), count, value);
        for (std::size_t shift = 1; shift < sizeof(Lane); ++shift) {
          ASSERT_EQ(find(page.after_lower_guard(elements, shift), count, value), expected)
              << set.name << ", " << count << " elements " << shift << " bytes after the guard";
          ASSERT_EQ(find(page.before_upper_guard(elements, shift), count, value), expected)
              << set.name << ", " << count << " elements " << shift << " bytes before the guard";
        }
      }
    }
  }
}

// Bounds that take in every value of an integer lane (high one below
// low, wrapping): every lane is within them and none outside, in every
// set; a scan that measures how far past the bounds a lane is must not
// wrap round to "outside" there.
template <typename Lane>
class integer_lane_scans : public testing::Test {};

using integer_lane_types =
    testing::Types<std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t>;
TYPED_TEST_SUITE(integer_lane_scans, integer_lane_types);

TYPED_TEST(integer_lane_scans, bounds_around_every_value) {
  using Lane = TypeParam;
  for (const set_case& set : sets_here()) {
    const scan::find_if_function<Lane> find_if = scan::scans_for_lane<Lane>(*set.scans).find_if;
    for (const std::size_t count : {std::size_t{1}, std::size_t{40}, std::size_t{300}}) {
      std::vector<Lane> elements(count);
      for (std::size_t i = 0; i < count; ++i) {
        elements[i] = static_cast<Lane>(i * 37);
      }
      for (const Lane low : {Lane{0}, Lane{1}, Lane{200}, static_cast<Lane>(~Lane{0})}) {
        using seq_search::detail::question_kind;
        const Lane high = static_cast<Lane>(low - 1);
        const seq_search::detail::lane_question<Lane> within{
            question_kind::within, 0, {low, high, 0, 0}};
        const seq_search::detail::lane_question<Lane> outside{
            question_kind::outside, 0, {low, high, 0, 0}};
        EXPECT_EQ(find_if(elements.data(), count, within), 0U) << set.name << ", " << +low;
        EXPECT_EQ(find_if(elements.data(), count, outside), count) << set.name << ", " << +low;
      }
    }
  }
}

// Bounds that reach an end of the unsigned order or of the signed one
// (the lanes' bits as two's complement), which the scans ask as one
// comparison with the other bound: each lane at an edge of the orders
// last in a list of lanes that answer the other way, within the bounds
// and outside them, in every set.  A comparison in the wrong order, or
// one lane off the bound, differs at these lanes.
TYPED_TEST(integer_lane_scans, bounds_at_an_end_of_either_order) {
  using Lane = TypeParam;
  using seq_search::detail::question_kind;
  constexpr Lane greatest = static_cast<Lane>(~Lane{0});
  constexpr Lane signed_greatest = static_cast<Lane>(greatest >> 1);
  constexpr Lane signed_least = static_cast<Lane>(signed_greatest + 1);
  const std::vector<Lane> edges = {Lane{0},
                                   Lane{1},
                                   Lane{2},
                                   static_cast<Lane>(signed_greatest - 1),
                                   signed_greatest,
                                   signed_least,
                                   static_cast<Lane>(signed_least + 1),
                                   static_cast<Lane>(greatest - 1),
                                   greatest};
  for (const set_case& set : sets_here()) {
    const scan::find_if_function<Lane> find_if = scan::scans_for_lane<Lane>(*set.scans).find_if;
    for (const Lane bound : edges) {
      const std::pair<Lane, Lane> ends[] = {
          {bound, greatest}, {bound, signed_greatest}, {Lane{0}, bound}, {signed_least, bound}};
      for (const auto& [bound_low, bound_high] : ends) {
        const Lane low = bound_low;  // named, for the lambda below to capture
        const Lane high = bound_high;
        for (const bool inside : {true, false}) {
          // The lanes within: from low up to high, wrapping past the greatest.
          const auto answers = [&](Lane x) {
            return (static_cast<Lane>(x - low) <= static_cast<Lane>(high - low)) == inside;
          };
          const seq_search::detail::lane_question<Lane> question{
              inside ? question_kind::within : question_kind::outside, 0, {low, high, 0, 0}};
          const auto other = std::ranges::find_if(edges, [&](Lane x) { return !answers(x); });
          for (const Lane element : edges) {
            for (const std::size_t count :
                 {std::size_t{1}, std::size_t{17}, std::size_t{40}, std::size_t{300}}) {
              std::vector<Lane> elements(count, other != edges.end() ? *other : element);
              elements.back() = element;
              const auto first = std::ranges::find_if(elements, answers);
              EXPECT_EQ(find_if(elements.data(), count, question),
                        static_cast<std::size_t>(first - elements.begin()))
                  << set.name << ", [" << +low << ", " << +high << "] " << (inside ? "in" : "out")
                  << ", " << +element << " last of " << count;
            }
          }
        }
      }
    }
  }
}

// The bounds a predicate stands for, passed in registers
// (find_in_bounds), answer as the same bounds asked as a question in
// memory (find_if) and as a plain loop does: one value, bounds with an
// end at an order's end or at an infinity, bounds inside, and bounds that
// take in every lane, within and outside, in every set.
template <typename Lane>
std::vector<std::pair<Lane, Lane>> bounds_to_ask() {
  if constexpr (std::is_floating_point_v<Lane>) {
    const Lane infinity = std::numeric_limits<Lane>::infinity();
    return {{Lane(3), Lane(3)},  {Lane(6), infinity},     {-infinity, Lane(-2)},
            {Lane(-1), Lane(2)}, {Lane(-0.0), Lane(0.0)}, {-infinity, infinity}};
  } else {
    constexpr Lane greatest = static_cast<Lane>(~Lane{0});
    constexpr Lane signed_least = static_cast<Lane>((greatest >> 1) + 1);
    return {{Lane{74}, Lane{74}},
            {Lane{6}, greatest},
            {Lane{0}, Lane{200}},
            {Lane{40}, Lane{90}},
            {signed_least, static_cast<Lane>(signed_least + 300)},
            {Lane{1}, Lane{0}}};
  }
}

TYPED_TEST(lane_scans, bounds_in_registers_answer_as_the_question) {
  using Lane = TypeParam;
  using seq_search::detail::question_kind;
  for (const set_case& set : sets_here()) {
    const scan::lane_scans<Lane>& scans = scan::scans_for_lane<Lane>(*set.scans);
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{17}, std::size_t{40}, std::size_t{300}, std::size_t{1100}}) {
      std::vector<Lane> elements(count);
      for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_floating_point_v<Lane>) {
          elements[i] = i % 13 == 12 ? std::numeric_limits<Lane>::quiet_NaN()
                                     : static_cast<Lane>(static_cast<int>(i % 11) - 5) * Lane(0.5);
        } else {
          elements[i] = static_cast<Lane>((count - i) * 37);
        }
      }
      for (const auto& bounds : bounds_to_ask<Lane>()) {
        const Lane low = bounds.first;  // named, for the lambda below to capture
        const Lane high = bounds.second;
        for (const bool inside : {true, false}) {
          const auto within = [&](Lane x) {
            if constexpr (std::is_floating_point_v<Lane>) {
              return low <= x && x <= high;
            } else {
              return static_cast<Lane>(x - low) <= static_cast<Lane>(high - low);
            }
          };
          const auto first = static_cast<std::size_t>(
              std::ranges::find_if(elements, [&](Lane x) { return within(x) == inside; }) -
              elements.begin());
          const seq_search::detail::lane_question<Lane> question{
              inside ? question_kind::within : question_kind::outside, 0, {low, high, 0, 0}};
          const std::string where = set.name + ", [" + std::to_string(+low) + ", " +
                                    std::to_string(+high) + "] " + (inside ? "in" : "out") +
                                    " of " + std::to_string(count);
          EXPECT_EQ(scans.find_in_bounds(elements.data(), count, low, high, inside), first)
              << where;
          EXPECT_EQ(scans.find_if(elements.data(), count, question), first) << where;
        }
      }
    }
  }
}

// Any of four values passed in registers, as the library's callers pass
// two to four (the values they lack repeating the first), against a
// plain loop: four values, three, two and one, with a repeated value in
// each place, in every set.  A scan that took repeats for fewer values
// and dropped one, or read one in the wrong place, differs here.
TYPED_TEST(lane_scans, any_of_four_values_in_registers) {
  using Lane = TypeParam;
  const auto at = [](std::size_t i) { return static_cast<Lane>(i % 50 + 1); };
  const std::vector<std::vector<std::size_t>> value_places = {
      {40, 30, 20, 10}, {40, 30, 20, 40}, {40, 30, 40, 40}, {40, 40, 40, 40},
      {40, 30, 30, 10}, {40, 40, 20, 40}, {40, 40, 40, 10}, {40, 30, 40, 20}};
  for (const set_case& set : sets_here()) {
    const scan::lane_scans<Lane>& scans = scan::scans_for_lane<Lane>(*set.scans);
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{17}, std::size_t{45}, std::size_t{300}, std::size_t{1100}}) {
      // 1 to 50 over and over, so that each value is first met at its
      // own place, and values past the list's length are not in it.
      std::vector<Lane> elements(count);
      for (std::size_t i = 0; i < count; ++i) {
        elements[i] = at(i);
      }
      for (const std::vector<std::size_t>& places : value_places) {
        const Lane values[4] = {at(places[0] - 1), at(places[1] - 1), at(places[2] - 1),
                                at(places[3] - 1)};
        const auto first = static_cast<std::size_t>(
            std::ranges::find_if(elements,
                                 [&](Lane x) { return std::ranges::count(values, x) > 0; }) -
            elements.begin());
        const std::string where = set.name + ", " + std::to_string(count) +
                                  " elements, values first at " + std::to_string(places[0]) + ", " +
                                  std::to_string(places[1]) + ", " + std::to_string(places[2]) +
                                  ", " + std::to_string(places[3]);
        EXPECT_EQ(
            scans.find_any_of(elements.data(), count, values[0], values[1], values[2], values[3]),
            first)
            << where;
        // The same values as a question in memory, as programs built with
        // an older header ask them.
        using seq_search::detail::question_kind;
        const seq_search::detail::lane_question<Lane> four{
            question_kind::equal_to_any, 4, {values[0], values[1], values[2], values[3]}};
        EXPECT_EQ(scans.find_if(elements.data(), count, four), first) << where;
        // Three given: the fourth place is not read (it holds the list's
        // first element here).
        const auto first_of_three = static_cast<std::size_t>(
            std::ranges::find_if(
                elements,
                [&](Lane x) { return x == values[0] || x == values[1] || x == values[2]; }) -
            elements.begin());
        const seq_search::detail::lane_question<Lane> three{
            question_kind::equal_to_any, 3, {values[0], values[1], values[2], at(0)}};
        EXPECT_EQ(scans.find_if(elements.data(), count, three), first_of_three) << where;
        // Two given, each asked: the third and fourth places hold the
        // list's first element, and the second value is met first where
        // it comes before the first.
        const auto first_of_two = static_cast<std::size_t>(
            std::ranges::find_if(elements,
                                 [&](Lane x) { return x == values[0] || x == values[1]; }) -
            elements.begin());
        const seq_search::detail::lane_question<Lane> two{
            question_kind::equal_to_any, 2, {values[0], values[1], at(0), at(0)}};
        EXPECT_EQ(scans.find_if(elements.data(), count, two), first_of_two) << where;
      }
    }
  }
}

// Floating-point lanes compare as numbers: -0.0 and 0.0 find each
// other, NaN finds nothing, not even a NaN with its own bits (a scan may
// compare bits, but only for the values whose bits say equal as numbers
// do).
template <typename Lane>
class floating_lane_scans : public testing::Test {};

using floating_lane_types = testing::Types<float, double>;
TYPED_TEST_SUITE(floating_lane_scans, floating_lane_types);

TYPED_TEST(floating_lane_scans, compare_as_numbers) {
  using Lane = TypeParam;
  const Lane nan = std::numeric_limits<Lane>::quiet_NaN();
  for (const set_case& set : sets_here()) {
    const scan::lane_scans<Lane>& scans = scan::scans_for_lane<Lane>(*set.scans);
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{5}, std::size_t{40}, std::size_t{200}, std::size_t{1000}}) {
      std::vector<Lane> elements(count, nan);
      const Lane* list = elements.data();
      EXPECT_EQ(scans.find(list, count, nan), count) << set.name << ", " << count;
      EXPECT_EQ(scans.find_last(list, count, nan), count) << set.name << ", " << count;
      EXPECT_EQ(scans.count(list, count, nan), 0U) << set.name << ", " << count;
      const std::size_t middle = count / 2;
      elements[middle] = Lane(-0.0);
      EXPECT_EQ(scans.find(list, count, Lane(0.0)), middle) << set.name << ", " << count;
      EXPECT_EQ(scans.find_last(list, count, Lane(0.0)), middle) << set.name << ", " << count;
      elements[count - 1] = Lane(0.0);
      const std::size_t zeros = middle == count - 1 ? 1 : 2;
      EXPECT_EQ(scans.find(list, count, Lane(-0.0)), middle) << set.name << ", " << count;
      EXPECT_EQ(scans.find_last(list, count, Lane(-0.0)), count - 1) << set.name << ", " << count;
      EXPECT_EQ(scans.count(list, count, Lane(-0.0)), zeros) << set.name << ", " << count;
    }
  }
}

}  // namespace
