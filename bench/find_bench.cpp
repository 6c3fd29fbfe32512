// SPDX-License-Identifier: MIT
// seq_search::find for each element width (8, 16, 32 and 64-bit integers,
// float), no match, 1 to 1,000,000 elements, against an inlined std::find,
// Highway's Find, and the C library's own scan where there is one (memchr
// for bytes, wmemchr for 32 bits).  Like search_bench: pinned to one
// processor, the contenders taking turns within each repetition, and a
// table per width of the medians and the median ratios at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_common.hpp"
#include "highway_find.hpp"
#include "seq_search/seq_search.hpp"

namespace {

const std::int64_t sizes[] = {1, 4, 16, 64, 100, 1000, 10000, 100000, 1000000};

// A list of `size` ones, made once per type and size (7 is never there).
template <typename T>
const std::vector<T>& ones(std::int64_t size) {
  static std::map<std::int64_t, std::vector<T>> made;
  std::vector<T>& values = made[size];
  if (values.empty()) {
    values.assign(static_cast<std::size_t>(size), T{1});
  }
  return values;
}

// The C library's scan for T, or none (returns size).
template <typename T>
constexpr bool has_c_library_scan =
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int32_t>;

template <typename T>
std::size_t c_library_find(const std::vector<T>& list, T value) {
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    const void* found = std::memchr(list.data(), value, list.size());
    return found == nullptr
               ? list.size()
               : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - list.data());
  } else {
    static_assert(sizeof(wchar_t) == sizeof(std::int32_t));
    const auto* wide = reinterpret_cast<const wchar_t*>(list.data());
    const wchar_t* found = std::wmemchr(wide, static_cast<wchar_t>(value), list.size());
    return found == nullptr ? list.size() : static_cast<std::size_t>(found - wide);
  }
}

template <typename T>
void compare(benchmark::State& state) {
  const std::vector<T>& list = ones<T>(state.range(0));
  const T value{7};
  const std::int64_t calls = std::max<std::int64_t>(1, 200000 / state.range(0));
  constexpr int contenders = has_c_library_scan<T> ? 4 : 3;
  double times[4] = {};
  int round = 0;
  for (auto _ : state) {
    // Each contender goes first in turn.
    for (int turn = 0; turn < contenders; ++turn) {
      const int contender = (round + turn) % contenders;
      switch (contender) {
        case 0:
          times[0] += bench::time_calls(calls, [&] { return seq_search::find(list, value); });
          break;
        case 1:
          times[1] += bench::time_calls(calls, [&] {
            return static_cast<std::size_t>(std::find(list.begin(), list.end(), value) -
                                            list.begin());
          });
          break;
        case 2:
          times[2] += bench::time_calls(
              calls, [&] { return bench::highway_find(list.data(), list.size(), value); });
          break;
        default:
          if constexpr (has_c_library_scan<T>) {
            times[3] += bench::time_calls(calls, [&] { return c_library_find(list, value); });
          }
      }
    }
    ++round;
  }
  const double per_call = 1e9 / static_cast<double>(state.iterations() * calls);
  state.counters["seq_search_ns"] = times[0] * per_call;
  state.counters["find_ns"] = times[1] * per_call;
  state.counters["highway_ns"] = times[2] * per_call;
  state.counters["per_find"] = times[0] / times[1];
  state.counters["per_highway"] = times[0] / times[2];
  if constexpr (has_c_library_scan<T>) {
    state.counters["libc_ns"] = times[3] * per_call;
    state.counters["per_libc"] = times[0] / times[3];
  }
}

struct width {
  const char* name;
  const char* c_library;  // nullptr: none
  void (*run)(benchmark::State&);
};
const width widths[] = {{"uint8", "memchr", compare<std::uint8_t>},
                        {"uint16", nullptr, compare<std::uint16_t>},
                        {"int32", "wmemchr", compare<std::int32_t>},
                        {"uint64", nullptr, compare<std::uint64_t>},
                        {"float", nullptr, compare<float>}};

void print_table(const bench::medians& kept) {
  std::printf("\nprocessor: %s\nselected instruction set: %s\nHighway's target: %s\n",
              bench::processor_model().c_str(), seq_search::instruction_set(),
              bench::highway_target());
  for (const width& w : widths) {
    std::printf("\n%-7s %9s %12s %12s %12s %12s %8s %9s %8s\n", w.name, "elements", "seq_search",
                "std::find", "Highway", w.c_library != nullptr ? w.c_library : "-", "/find",
                "/Highway", "/libc");
    for (const std::int64_t size : sizes) {
      const auto at = kept.find(std::string(w.name) + "/" + std::to_string(size));
      if (at == kept.end()) {
        continue;  // filtered out of this run
      }
      const auto& figures = at->second;
      const bool libc = figures.contains("libc_ns");
      std::printf(
          "%-7s %9lld %12s %12s %12s %12s %8.2f %9.2f %8s\n", w.name, static_cast<long long>(size),
          bench::time_text(figures.at("seq_search_ns")).c_str(),
          bench::time_text(figures.at("find_ns")).c_str(),
          bench::time_text(figures.at("highway_ns")).c_str(),
          libc ? bench::time_text(figures.at("libc_ns")).c_str() : "-", figures.at("per_find"),
          figures.at("per_highway"),
          libc ? std::to_string(std::round(figures.at("per_libc") * 100) / 100).substr(0, 4).c_str()
               : "-");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "find_bench: cannot pin to a processor\n");
    return 1;
  }
  for (const width& w : widths) {
    auto* registered = benchmark::RegisterBenchmark((std::string("find/") + w.name).c_str(), w.run);
    for (const std::int64_t size : sizes) {
      registered->Arg(size);
    }
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}
