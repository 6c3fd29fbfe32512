// SPDX-License-Identifier: MIT
// seq_search::find for each element width (8, 16, 32 and 64-bit integers,
// float), 1 to 1,000,000 elements with the match first, a quarter of the
// way in, in the middle, last or nowhere, against an inlined std::find,
// Highway's Find, and the C library's own scan where there is one (memchr
// for bytes, wmemchr for 32 bits).  Like search_bench: pinned to one
// processor, the contenders taking turns within each repetition, and a
// table per width of the medians and the median ratios at the end.
//
// --instruction_set=NAME limits the library to that set and Highway to
// the same width, for a comparison with the C library limited alike (by
// GLIBC_TUNABLES, which the table quotes; make bench sets it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_common.hpp"
#include "highway_find.hpp"
#include "instruction_set_option.hpp"
#include "read_alone.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using bench::place;
const std::int64_t sizes[] = {1, 4, 16, 64, 100, 1000, 10000, 100000, 1000000};

// The C library's scan for T, or none (returns size).
template <typename T>
constexpr bool has_c_library_scan =
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int32_t>;

template <typename T>
void compare(benchmark::State& state, place where) {
  const bench::list<T>& list =
      bench::list_of<T>(state.range(0), bench::match_offset(state.range(0), where));
  const T value{bench::target};
  const std::int64_t calls = std::max<std::int64_t>(1, 200000 / state.range(0));
  // With no match, the list read alone at the library's vector width too:
  // the ceiling of every scan at that width (read_alone.hpp).
  const bool ceiling = where == place::none;
  const std::size_t vector_bytes = bench::vector_bytes_of(seq_search::instruction_set());
  const int contenders = 3 + (has_c_library_scan<T> ? 1 : 0) + (ceiling ? 1 : 0);
  double times[5] = {};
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
        case 3:
          if constexpr (has_c_library_scan<T>) {
            times[3] += bench::time_calls(
                calls, [&] { return bench::c_library_find(list.data(), list.size(), value); });
            break;
          }
          [[fallthrough]];
        default:
          times[4] += bench::time_calls(calls, [&] {
            return bench::read_alone(list.data(), list.size() * sizeof(T), vector_bytes);
          });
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
  if (ceiling) {
    state.counters["reads_ns"] = times[4] * per_call;
    state.counters["per_reads"] = times[0] / times[4];
  }
}

struct width {
  const char* name;
  const char* c_library;  // nullptr: none
  void (*run)(benchmark::State&, place);
};
const width widths[] = {{"uint8", "memchr", compare<std::uint8_t>},
                        {"uint16", nullptr, compare<std::uint16_t>},
                        {"int32", "wmemchr", compare<std::int32_t>},
                        {"uint64", nullptr, compare<std::uint64_t>},
                        {"float", nullptr, compare<float>}};

std::string key(const width& w, place where, std::int64_t size) {
  return std::string(w.name) + "/" + bench::name_of(where) + "/" + std::to_string(size);
}

// A ratio with two decimals, or "-" when there is none.
std::string ratio_text(const std::map<std::string, double>& figures, const char* name) {
  const auto at = figures.find(name);
  if (at == figures.end()) {
    return "-";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", at->second);
  return text;
}

// A time, or "-" when there is none.
std::string time_or_none(const std::map<std::string, double>& figures, const char* name) {
  const auto at = figures.find(name);
  return at == figures.end() ? "-" : bench::time_text(at->second);
}

void print_table(const bench::medians& kept) {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  std::printf("\nprocessor: %s\nselected instruction set: %s\nHighway's target: %s\n",
              bench::processor_model().c_str(), seq_search::instruction_set(),
              bench::highway_target());
  std::printf("C library: %s\n", tunables != nullptr
                                     ? (std::string("GLIBC_TUNABLES=") + tunables).c_str()
                                     : "its widest scans");
  for (const width& w : widths) {
    const bool measured = std::any_of(kept.begin(), kept.end(), [&](const auto& entry) {
      return entry.first.starts_with(std::string(w.name) + "/");
    });
    if (!measured) {
      continue;  // filtered out of this run
    }
    std::printf("\n%-7s %-7s %9s %12s %12s %12s %12s %8s %9s %8s %12s %8s\n", w.name, "match",
                "elements", "seq_search", "std::find", "Highway",
                w.c_library != nullptr ? w.c_library : "-", "/find", "/Highway", "/libc",
                "reads alone", "/reads");
    for (const place where : bench::places) {
      for (const std::int64_t size : sizes) {
        const auto at = kept.find(key(w, where, size));
        if (at == kept.end()) {
          continue;  // filtered out of this run
        }
        const auto& figures = at->second;
        std::printf(
            "%-7s %-7s %9lld %12s %12s %12s %12s %8.2f %9.2f %8s %12s %8s\n", w.name,
            bench::name_of(where), static_cast<long long>(size),
            time_or_none(figures, "seq_search_ns").c_str(),
            time_or_none(figures, "find_ns").c_str(), time_or_none(figures, "highway_ns").c_str(),
            time_or_none(figures, "libc_ns").c_str(), figures.at("per_find"),
            figures.at("per_highway"), ratio_text(figures, "per_libc").c_str(),
            time_or_none(figures, "reads_ns").c_str(), ratio_text(figures, "per_reads").c_str());
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "find_bench: cannot pin to a processor\n");
    return 1;
  }
  if (!bench::limit_to_requested_set("find_bench", argc, argv)) {
    return 1;
  }
  for (const width& w : widths) {
    for (const place where : bench::places) {
      auto* registered = benchmark::RegisterBenchmark(
          (std::string("find/") + w.name + "/" + bench::name_of(where)).c_str(), w.run, where);
      for (const std::int64_t size : sizes) {
        registered->Arg(size);
      }
    }
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}
