// SPDX-License-Identifier: MIT
// A search's time against a contender's with the match at every place of
// a list, not only at the few places the other benchmarks take: the
// scans read and test a list in steps (a vector, a group of vectors, a
// half block), so the time of one place depends on where it falls among
// them, and a cell of find_bench or algorithms_bench can sit on either
// side of a step.  For each question, element type and length: the
// ratio at each place (every `stride`-th), with the list at 0, 16, 32
// and 48 bytes past a 64-byte line, as the lowest, the geometric mean
// and the highest of them, and the ratio with the match in the middle.
//
//   find       against memchr (bytes) and wmemchr (32-bit integers)
//   find, the scan alone
//              the library's part of find: its scan of the list past the
//              16 bytes find compares where it is called, against the
//              same contender on the whole list
//   find_if    greater than a bound, against Highway's FindIf asked the
//              same (bytes and 16-bit integers)
//   find_if, the scan alone
//              its library part likewise
//   find_last  against find on the list mirrored (the match at the
//              mirrored place)
//
// Besides the lowest, mean and highest over every place, the ratio with
// the match first (for a scan alone, first past the front, where it
// starts): what the 16 bytes compared inline save, and what a search
// without them would cost.
//
// Pinned to one processor; each ratio is the median of 7 rounds in which
// the two take turns going first.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "bench_common.hpp"
#include "highway_find.hpp"
#include "seq_search/seq_search.hpp"

namespace {

constexpr int rounds = 7;
constexpr std::int64_t calls = 10000;
constexpr std::size_t placements[] = {0, 16, 32, 48};

using line_pointer = std::unique_ptr<std::byte, bench::line_delete>;

// `count` elements equal to bench::filler, `past` bytes past a line.
template <typename T>
T* placed_list(line_pointer& line, std::size_t count, std::size_t past) {
  line.reset(static_cast<std::byte*>(
      ::operator new (count * sizeof(T) + bench::line_bytes, std::align_val_t{bench::line_bytes})));
  T* elements = reinterpret_cast<T*>(line.get() + past);
  std::uninitialized_fill_n(elements, count, T{bench::filler});
  return elements;
}

enum class question { find, find_scan, find_if, find_if_scan, find_last };

// The elements of a list's front, which find compares where it is called.
template <typename T>
constexpr std::size_t front_of =
    seq_search::detail::SEQ_SEARCH_TARGET::front_lanes<seq_search::detail::lane_of<T>>;

// The bound of find_if's question, between bench::filler and bench::target.
constexpr int greater_than = 5;

// The search past the front, in the library, as an offset into the whole
// list: what find, or find_if asked `predicate`, does once the front
// holds no match.
template <typename T>
std::size_t find_past_front(const T* list, std::size_t count, T value) {
  using lane = seq_search::detail::lane_of<T>;
  return front_of<T> + seq_search::detail::find_in_library(list + front_of<T>, count - front_of<T>,
                                                           static_cast<lane>(value));
}
template <typename T, typename Predicate>
std::size_t find_if_past_front(const T* list, std::size_t count, const Predicate& predicate) {
  namespace here = seq_search::detail::SEQ_SEARCH_TARGET;
  return front_of<T> + here::ask_library(here::as_lanes(list) + front_of<T>, count - front_of<T>,
                                         here::question_for<T>(predicate).question);
}

// The seconds `calls` calls of the search (contender 0) or its contender
// (1) take, on `list`, or, for find_last's contender, on `mirrored`.
template <typename T>
double time_of(question asked, int contender, const T* list, const T* mirrored, std::size_t count) {
  const T value{bench::target};
  const seq_search::greater_than predicate{T{greater_than}};
  const std::span<const T> searched(list, count);
  switch (asked) {
    case question::find:
    case question::find_scan:
      // Asked of the types the C library has a scan for.
      if constexpr (requires { bench::c_library_find<T>(list, count, value); }) {
        if (contender == 1) {
          return bench::time_calls(calls,
                                   [&] { return bench::c_library_find<T>(list, count, value); });
        }
        return asked == question::find
                   ? bench::time_calls(calls, [&] { return seq_search::find(searched, value); })
                   : bench::time_calls(calls, [&] { return find_past_front(list, count, value); });
      }
      break;
    case question::find_if:
    case question::find_if_scan:
      if (contender == 1) {
        return bench::time_calls(
            calls, [&] { return bench::highway_find_greater(list, count, T{greater_than}); });
      }
      return asked == question::find_if
                 ? bench::time_calls(calls,
                                     [&] { return seq_search::find_if(searched, predicate); })
                 : bench::time_calls(calls,
                                     [&] { return find_if_past_front(list, count, predicate); });
    case question::find_last: {
      const std::span<const T> mirror(mirrored, count);
      return contender == 0
                 ? bench::time_calls(calls, [&] { return seq_search::find_last(searched, value); })
                 : bench::time_calls(calls, [&] { return seq_search::find(mirror, value); });
    }
  }
  return 0;  // a question not asked of T
}

// The median over the rounds of the search's time over the contender's,
// the match at `at` (and, for find_last's contender, at its mirror).
template <typename T>
double ratio_at(question asked, T* list, T* mirrored, std::size_t count, std::size_t at) {
  const T value{bench::target};
  list[at] = value;
  mirrored[count - 1 - at] = value;
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double times[2] = {};
    for (int turn = 0; turn < 2; ++turn) {
      const int contender = (round + turn) % 2;
      times[contender] = time_of(asked, contender, list, mirrored, count);
    }
    ratios.push_back(times[0] / times[1]);
  }
  list[at] = T{bench::filler};
  mirrored[count - 1 - at] = T{bench::filler};
  std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
  return ratios[rounds / 2];
}

const char* name_of(question asked) {
  switch (asked) {
    case question::find:
      return "find";
    case question::find_scan:
      return "find, the scan alone";
    case question::find_if:
      return "find_if";
    case question::find_if_scan:
      return "find_if, the scan alone";
    case question::find_last:
      return "find_last";
  }
  return "";
}

template <typename T>
void sweep(question asked, const char* type, std::size_t count, std::size_t stride) {
  double lowest = 1e9;
  double highest = 0;
  double log_sum = 0;
  double middle_log_sum = 0;
  double first_log_sum = 0;
  int places = 0;
  int above = 0;
  std::size_t highest_at = 0;
  // A scan alone is asked from the first element past the front.
  const bool scan_alone = asked == question::find_scan || asked == question::find_if_scan;
  const std::size_t first = scan_alone ? front_of<T> : 0;
  for (const std::size_t past : placements) {
    line_pointer line;
    line_pointer mirror_line;
    T* list = placed_list<T>(line, count, past);
    T* mirrored = placed_list<T>(mirror_line, count, past);
    for (std::size_t at = first; at < count; at += stride) {
      const double ratio = ratio_at(asked, list, mirrored, count, at);
      lowest = std::min(lowest, ratio);
      if (ratio > highest) {
        highest = ratio;
        highest_at = at;
      }
      above += ratio > 1.0 ? 1 : 0;
      log_sum += std::log(ratio);
      first_log_sum += at == first ? std::log(ratio) : 0.0;
      ++places;
    }
    middle_log_sum += std::log(ratio_at(asked, list, mirrored, count, count / 2));
  }
  const auto placed = static_cast<double>(std::size(placements));
  std::printf("| %s | %s | %zu | %d | %.2f | %.3f | %.2f (at %zu) | %.0f%% | %.2f | %.2f |\n",
              name_of(asked), type, count, places, lowest, std::exp(log_sum / places), highest,
              highest_at, 100.0 * above / places, std::exp(first_log_sum / placed),
              std::exp(middle_log_sum / placed));
  std::fflush(stdout);
}

}  // namespace

int main() {
  bench::pin_to_one_processor();
  std::printf("processor: %s\n", bench::processor_model().c_str());
  std::printf("selected instruction set: %s\n\n", seq_search::instruction_set());
  std::printf(
      "| search | type | elements | places | lowest | geometric mean | highest | above 1 | "
      "first | middle |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  // A list of 64 bytes is searched where find is called: no scan alone.
  for (const question asked : {question::find, question::find_scan}) {
    if (asked == question::find) {
      sweep<std::uint8_t>(asked, "uint8", 64, 1);
    }
    sweep<std::uint8_t>(asked, "uint8", 100, 1);
    sweep<std::uint8_t>(asked, "uint8", 1000, 3);
    sweep<std::int32_t>(asked, "int32", 64, 1);
    sweep<std::int32_t>(asked, "int32", 100, 1);
    sweep<std::int32_t>(asked, "int32", 1000, 3);
  }
  for (const question asked : {question::find_if, question::find_if_scan}) {
    sweep<std::uint8_t>(asked, "uint8", 100, 1);
    sweep<std::uint8_t>(asked, "uint8", 1000, 3);
    sweep<std::uint16_t>(asked, "uint16", 100, 1);
    sweep<std::uint16_t>(asked, "uint16", 1000, 3);
  }
  sweep<std::uint8_t>(question::find_last, "uint8", 64, 1);
  sweep<std::uint8_t>(question::find_last, "uint8", 100, 1);
  sweep<std::uint8_t>(question::find_last, "uint8", 1000, 3);
  sweep<std::int32_t>(question::find_last, "int32", 64, 1);
  sweep<std::int32_t>(question::find_last, "int32", 100, 1);
  sweep<std::int32_t>(question::find_last, "int32", 1000, 3);
  return 0;
}
