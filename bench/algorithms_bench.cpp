// SPDX-License-Identifier: MIT
// find_last, count, find_if (greater than, not equal) and find_first_of
// against what a user would otherwise call: the standard algorithms
// compiled with -O3 -march=native (native_contenders.cpp), Highway's
// FindIf, the C library's memrchr and strpbrk for bytes, find itself on
// the mirrored list for the last match, and the list read alone for the
// count.  8, 16, 32 and 64-bit integers and doubles, 16 to 100,000,000
// elements, the match first, in the middle, last or nowhere.
//
// As find_bench: pinned to one processor, the contenders taking turns
// within each repetition, and the medians and median ratios tabulated at
// the end.  Each repetition searches the list at the next of 0, 16, 32
// and 48 bytes past a 64-byte line, where users' lists start; a list of
// more than a million elements is made once, 16 bytes past a line.
//
// --instruction_set=NAME limits the library and Highway to that set.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench_common.hpp"
#include "highway_find.hpp"
#include "instruction_set_option.hpp"
#include "native_contenders.hpp"
#include "read_alone.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using bench::place;
const std::int64_t sizes[] = {16, 100, 1000, 10000, 1000000, 100000000};
const place places[] = {place::first, place::middle, place::last, place::none};
constexpr std::int64_t placed_four_times_up_to = 1000000;

// One list at each placement: `size` elements equal to bench::filler with
// bench::target at `match_at` (none when that is `size`), and a 0 past
// the last for strpbrk.
template <typename T>
struct placed_lists {
  std::vector<std::unique_ptr<std::byte, bench::line_delete>> lines;
  std::vector<const T*> starts;
};

template <typename T>
const placed_lists<T>& lists_for(std::int64_t size, std::int64_t match_at) {
  static std::map<std::pair<std::int64_t, std::int64_t>, placed_lists<T>> made;
  placed_lists<T>& lists = made[{size, match_at}];
  if (!lists.starts.empty()) {
    return lists;
  }
  const auto count = static_cast<std::size_t>(size);
  const std::size_t placements = size <= placed_four_times_up_to ? 4 : 1;
  for (std::size_t placement = 0; placement < placements; ++placement) {
    const std::size_t past_line = placements == 1 ? bench::past_line : 16 * placement;
    auto* line = static_cast<std::byte*>(::operator new (
        (count + 1) * sizeof(T) + bench::line_bytes, std::align_val_t{bench::line_bytes}));
    lists.lines.emplace_back(line);
    T* elements = reinterpret_cast<T*>(line + past_line);
    std::uninitialized_fill_n(elements, count + 1, T{bench::filler});
    elements[count] = T{0};
    if (match_at < size) {
      elements[match_at] = T{bench::target};
    }
    lists.starts.push_back(elements);
  }
  return lists;
}

enum class question { find_last, count, find_if_greater, find_if_not_equal, find_first_of_3 };

// The contenders of each question after seq_search; nullptr: none.  The
// C library's take bytes only.
struct question_row {
  question asked;
  const char* name;
  const char* contenders[3];
};
const question_row questions[] = {
    {question::find_last, "find_last", {"std", "find", "memrchr"}},
    {question::count, "count", {"std", "reads", nullptr}},
    {question::find_if_greater, "find_if_greater", {"std", "Highway", nullptr}},
    {question::find_if_not_equal, "find_if_not_equal", {"std", "Highway", nullptr}},
    {question::find_first_of_3, "find_first_of_3", {"std", "strpbrk", nullptr}}};

bool is_c_library(const char* name) {
  return std::strcmp(name, "memrchr") == 0 || std::strcmp(name, "strpbrk") == 0;
}

template <typename T>
int contenders_of(const question_row& row) {
  int contenders = 1;
  for (const char* name : row.contenders) {
    if (name != nullptr && (sizeof(T) == 1 || !is_c_library(name))) {
      ++contenders;
    }
  }
  return contenders;
}

// Seconds taken by `calls` calls of contender `contender` (0: seq_search)
// on `elements`; `mirrored` is the list backwards, for find.
template <typename T>
double time_contender(question asked, int contender, std::int64_t calls, const T* elements,
                      std::size_t count, const T* mirrored) {
  const std::span<const T> list(elements, count);
  const T value{bench::target};
  const T filler{bench::filler};
  const T greater_than{5};
  const T three[3] = {T{9}, T{bench::target}, T{8}};
  switch (asked) {
    case question::find_last:
      switch (contender) {
        case 0:
          return bench::time_calls(calls, [&] { return seq_search::find_last(list, value); });
        case 1:
          return bench::time_calls(calls,
                                   [&] { return bench::std_find_last(elements, count, value); });
        case 2:
          return bench::time_calls(
              calls, [&] { return seq_search::find(std::span<const T>(mirrored, count), value); });
        default:
          if constexpr (sizeof(T) == 1) {
            return bench::time_calls(calls, [&] {
              const void* found = memrchr(elements, value, count);
              return found == nullptr
                         ? count
                         : static_cast<std::size_t>(static_cast<const T*>(found) - elements);
            });
          }
          break;
      }
      break;
    case question::count:
      switch (contender) {
        case 0:
          return bench::time_calls(calls, [&] { return seq_search::count(list, value); });
        case 1:
          return bench::time_calls(calls, [&] { return bench::std_count(elements, count, value); });
        default: {
          const std::size_t vector_bytes = bench::vector_bytes_of(seq_search::instruction_set());
          return bench::time_calls(
              calls, [&] { return bench::read_alone(elements, count * sizeof(T), vector_bytes); });
        }
      }
    case question::find_if_greater:
      switch (contender) {
        case 0:
          return bench::time_calls(calls, [&] {
            return seq_search::find_if(list, seq_search::greater_than{greater_than});
          });
        case 1:
          return bench::time_calls(
              calls, [&] { return bench::std_find_if_greater(elements, count, greater_than); });
        default:
          return bench::time_calls(
              calls, [&] { return bench::highway_find_greater(elements, count, greater_than); });
      }
    case question::find_if_not_equal:
      switch (contender) {
        case 0:
          return bench::time_calls(
              calls, [&] { return seq_search::find_if(list, seq_search::not_equal_to{filler}); });
        case 1:
          return bench::time_calls(
              calls, [&] { return bench::std_find_if_not_equal(elements, count, filler); });
        default:
          return bench::time_calls(
              calls, [&] { return bench::highway_find_not_equal(elements, count, filler); });
      }
    case question::find_first_of_3:
      switch (contender) {
        case 0:
          return bench::time_calls(calls, [&] { return seq_search::find_first_of(list, three); });
        case 1:
          return bench::time_calls(
              calls, [&] { return bench::std_find_first_of(elements, count, three); });
        default:
          if constexpr (sizeof(T) == 1) {
            return bench::time_calls(calls, [&] {
              const auto* text = reinterpret_cast<const char*>(elements);
              const char* found = std::strpbrk(text, "\x09\x07\x08");
              return found == nullptr ? count : static_cast<std::size_t>(found - text);
            });
          }
          break;
      }
      break;
  }
  return 0;
}

// Where find looks in the mirrored list for find_last's match at `match_at`:
// the first and the last trade places; the middle and none stay.
std::int64_t mirrored_offset(std::int64_t size, std::int64_t match_at) {
  return match_at == 0 ? size - 1 : match_at == size - 1 ? 0 : match_at;
}

template <typename T>
void compare(benchmark::State& state, const question_row& row, place where) {
  const std::int64_t size = state.range(0);
  const std::int64_t match_at = bench::match_offset(size, where);
  const placed_lists<T>& lists = lists_for<T>(size, match_at);
  const placed_lists<T>& mirrored = row.asked == question::find_last
                                        ? lists_for<T>(size, mirrored_offset(size, match_at))
                                        : lists;
  const auto count = static_cast<std::size_t>(size);
  const std::int64_t calls = std::max<std::int64_t>(1, 200000 / size);
  const int contenders = contenders_of<T>(row);
  double times[4] = {};
  std::size_t round = 0;
  for (auto _ : state) {
    const std::size_t placement = round % lists.starts.size();
    // Each contender goes first in turn.
    for (int turn = 0; turn < contenders; ++turn) {
      const int contender = static_cast<int>((round + static_cast<std::size_t>(turn)) %
                                             static_cast<std::size_t>(contenders));
      times[contender] += time_contender<T>(row.asked, contender, calls, lists.starts[placement],
                                            count, mirrored.starts[placement]);
    }
    ++round;
  }
  const double per_call = 1e9 / static_cast<double>(state.iterations() * calls);
  state.counters["seq_search_ns"] = times[0] * per_call;
  for (int contender = 1; contender < contenders; ++contender) {
    const std::string name = row.contenders[contender - 1];
    state.counters[name + "_ns"] = times[contender] * per_call;
    state.counters["per_" + name] = times[0] / times[contender];
  }
}

struct element_type {
  const char* name;
  void (*run)(benchmark::State&, const question_row&, place);
};
const element_type element_types[] = {{"uint8", compare<std::uint8_t>},
                                      {"uint16", compare<std::uint16_t>},
                                      {"int32", compare<std::int32_t>},
                                      {"uint64", compare<std::uint64_t>},
                                      {"double", compare<double>}};

std::string key(const question_row& row, const element_type& type, place where, std::int64_t size) {
  return std::string(row.name) + "/" + type.name + "/" + bench::name_of(where) + "/" +
         std::to_string(size);
}

// One Markdown table per question: seq_search's median time and its
// median ratio to each contender (below 1: seq_search is faster).
void print_table(const bench::medians& kept) {
  std::printf("\nprocessor: %s\nselected instruction set: %s\nHighway's target: %s\n",
              bench::processor_model().c_str(), seq_search::instruction_set(),
              bench::highway_target());
  for (const question_row& row : questions) {
    std::printf("\n%s\n\n| type | match | elements | seq_search |", row.name);
    for (const char* name : row.contenders) {
      if (name != nullptr) {
        std::printf(" /%s |", name);
      }
    }
    std::printf("\n|---|---|---:|---:|%s\n",
                row.contenders[2] != nullptr ? "---:|---:|---:|" : "---:|---:|");
    for (const element_type& type : element_types) {
      for (const place where : places) {
        for (const std::int64_t size : sizes) {
          const auto at = kept.find(key(row, type, where, size));
          if (at == kept.end()) {
            continue;  // filtered out of this run
          }
          const auto& figures = at->second;
          std::printf("| %s | %s | %lld | %s |", type.name, bench::name_of(where),
                      static_cast<long long>(size),
                      bench::time_text(figures.at("seq_search_ns")).c_str());
          for (const char* name : row.contenders) {
            if (name == nullptr) {
              continue;
            }
            const auto ratio = figures.find(std::string("per_") + name);
            if (ratio == figures.end()) {
              std::printf(" - |");
            } else {
              std::printf(" %.2f |", ratio->second);
            }
          }
          std::printf("\n");
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "algorithms_bench: cannot pin to a processor\n");
    return 1;
  }
  if (!bench::limit_to_requested_set("algorithms_bench", argc, argv)) {
    return 1;
  }
  for (const question_row& row : questions) {
    for (const element_type& type : element_types) {
      for (const place where : places) {
        auto* registered = benchmark::RegisterBenchmark(
            (std::string("algorithms/") + row.name + "/" + type.name + "/" + bench::name_of(where))
                .c_str(),
            [&row, &type, where](benchmark::State& state) { type.run(state, row, where); });
        for (const std::int64_t size : sizes) {
          registered->Arg(size);
        }
      }
    }
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}
