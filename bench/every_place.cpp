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
//   find_last  against find on the list mirrored (the match at the
//              mirrored place)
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

enum class question { find, find_last };

// The median over the rounds of the search's time over the contender's,
// the match at `at` (and, for find_last's contender, at its mirror).
template <typename T>
double ratio_at(question asked, T* list, T* mirrored, std::size_t count, std::size_t at) {
  const T value{bench::target};
  list[at] = value;
  mirrored[count - 1 - at] = value;
  const std::span<const T> searched(list, count);
  const std::span<const T> mirror(mirrored, count);
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double times[2] = {};
    for (int turn = 0; turn < 2; ++turn) {
      const int contender = (round + turn) % 2;
      if (asked == question::find) {
        times[contender] =
            contender == 0
                ? bench::time_calls(calls, [&] { return seq_search::find(searched, value); })
                : bench::time_calls(calls,
                                    [&] { return bench::c_library_find<T>(list, count, value); });
      } else {
        times[contender] =
            contender == 0
                ? bench::time_calls(calls, [&] { return seq_search::find_last(searched, value); })
                : bench::time_calls(calls, [&] { return seq_search::find(mirror, value); });
      }
    }
    ratios.push_back(times[0] / times[1]);
  }
  list[at] = T{bench::filler};
  mirrored[count - 1 - at] = T{bench::filler};
  std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
  return ratios[rounds / 2];
}

template <typename T>
void sweep(question asked, const char* type, std::size_t count, std::size_t stride) {
  double lowest = 1e9;
  double highest = 0;
  double log_sum = 0;
  double middle_log_sum = 0;
  int places = 0;
  int above = 0;
  std::size_t highest_at = 0;
  for (const std::size_t past : placements) {
    line_pointer line;
    line_pointer mirror_line;
    T* list = placed_list<T>(line, count, past);
    T* mirrored = placed_list<T>(mirror_line, count, past);
    for (std::size_t at = 0; at < count; at += stride) {
      const double ratio = ratio_at(asked, list, mirrored, count, at);
      lowest = std::min(lowest, ratio);
      if (ratio > highest) {
        highest = ratio;
        highest_at = at;
      }
      above += ratio > 1.0 ? 1 : 0;
      log_sum += std::log(ratio);
      ++places;
    }
    middle_log_sum += std::log(ratio_at(asked, list, mirrored, count, count / 2));
  }
  std::printf("| %s | %s | %zu | %d | %.2f | %.3f | %.2f (at %zu) | %.0f%% | %.2f |\n",
              asked == question::find ? "find" : "find_last", type, count, places, lowest,
              std::exp(log_sum / places), highest, highest_at, 100.0 * above / places,
              std::exp(middle_log_sum / static_cast<double>(std::size(placements))));
  std::fflush(stdout);
}

}  // namespace

int main() {
  bench::pin_to_one_processor();
  std::printf("processor: %s\n", bench::processor_model().c_str());
  std::printf("selected instruction set: %s\n\n", seq_search::instruction_set());
  std::printf(
      "| search | type | elements | places | lowest | geometric mean | highest | above 1 | "
      "middle |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const question asked : {question::find, question::find_last}) {
    sweep<std::uint8_t>(asked, "uint8", 64, 1);
    sweep<std::uint8_t>(asked, "uint8", 100, 1);
    sweep<std::uint8_t>(asked, "uint8", 1000, 3);
    sweep<std::int32_t>(asked, "int32", 64, 1);
    sweep<std::int32_t>(asked, "int32", 100, 1);
    sweep<std::int32_t>(asked, "int32", 1000, 3);
  }
  return 0;
}
