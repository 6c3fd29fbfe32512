// SPDX-License-Identifier: MIT
// Short lists (16, 64 and 100 elements) and one of 1,000: each question of
// the library, built as a user builds it, against the best of the
// standard algorithm and Highway, both inlined and built -O3
// -march=native (short_lists_native.cpp).  Pinned to one processor; the
// contenders take turns, repetition by repetition, on the very same
// lists, at 0, 16, 32 and 48 bytes past a 64-byte line, with the match
// first, in the middle, last and nowhere; the medians are compared.
//
// A line a question, element type and length: the worst ratio of the
// library's time to the best contender's over the middle, the last and
// no match at every placement, and the worst ratio to the standard
// algorithm with the match first; for the library's call built -O3
// -march=native, as the contenders are, and built for the baseline.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench_common.hpp"
#include "short_lists.hpp"

namespace {

using namespace bench::short_lists;

const char* name_of(question asked) {
  switch (asked) {
    case question::find:
      return "find";
    case question::find_last:
      return "find_last";
    case question::count:
      return "count";
    case question::find_if_greater:
      return "find_if >";
    case question::find_if_not_equal:
      return "find_if !=";
    case question::find_first_of:
      return "find_first_of 3";
  }
  return "?";
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

constexpr std::size_t repetitions = 11;

// The medians of the three contenders for one list.
struct medians {
  double library;
  double native_library;
  double standard;
  double highway;  // negative where Highway has no such call
  [[nodiscard]] double best() const { return highway > 0 ? std::min(standard, highway) : standard; }
};

template <typename T>
medians time_list(question asked, const T* list, std::size_t count) {
  const std::size_t calls = count <= 100 ? 4000 : 1000;
  std::vector<double> library, native_library, standard, highway;
  for (std::size_t round = 0; round < repetitions; ++round) {
    library.push_back(time_library(asked, list, count, calls));
    native_library.push_back(time_native_library(asked, list, count, calls));
    standard.push_back(time_standard(asked, list, count, calls));
    highway.push_back(time_highway(asked, list, count, calls));
  }
  return {median(library), median(native_library), median(standard), median(highway)};
}

template <typename T>
void report(const char* type) {
  for (const std::size_t count :
       {std::size_t{16}, std::size_t{64}, std::size_t{100}, std::size_t{1000}}) {
    // One line-aligned block, the lists at 0, 16, 32 and 48 bytes in.
    const std::size_t room = count * sizeof(T) + 64;
    std::unique_ptr<std::byte[], bench::line_delete> block{
        static_cast<std::byte*>(::operator new (room + 64, std::align_val_t{bench::line_bytes}))};
    for (const question asked : questions) {
      // The worst ratios over the placements and the places past the
      // first, and with the match first: the library built for the
      // baseline, and built for this processor.
      double worst = 0;
      double worst_native = 0;
      double first = 0;
      double first_native = 0;
      for (std::size_t past = 0; past < 64; past += 16) {
        auto* list = reinterpret_cast<T*>(block.get() + past);
        for (const std::size_t match : {std::size_t{0}, count / 2, count - 1, count}) {
          std::fill(list, list + count, T(1));
          if (match < count) {
            list[match] = T(7);
          }
          const medians m = time_list(asked, list, count);
          if (match == 0) {
            first = std::max(first, m.library / m.standard);
            first_native = std::max(first_native, m.native_library / m.standard);
          } else {
            worst = std::max(worst, m.library / m.best());
            worst_native = std::max(worst_native, m.native_library / m.best());
          }
        }
      }
      std::printf("%-16s %-7s %5zu   %6.2f %6.2f   %6.2f %6.2f\n", name_of(asked), type, count,
                  worst_native, first_native, worst, first);
    }
  }
}

}  // namespace

int main() {
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "short_lists: cannot pin to a processor\n");
    return 1;
  }
  std::printf("processor: %s\nselected instruction set: %s\n\n", bench::processor_model().c_str(),
              seq_search::instruction_set());
  std::printf("%-16s %-7s %5s   %-13s   %-13s\n", "", "", "", "built native", "for baseline");
  std::printf("%-16s %-7s %5s   %6s %6s   %6s %6s\n", "question", "type", "n", "worst", "first",
              "worst", "first");
  report<std::uint8_t>("uint8");
  report<std::uint16_t>("uint16");
  report<std::int32_t>("int32");
  report<std::uint64_t>("uint64");
  report<float>("float");
  report<double>("double");
}
