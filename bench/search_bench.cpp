// SPDX-License-Identifier: MIT
// sequential_search against std::find and wmemchr on the same memory: 1
// to 1,000,000 elements, with the match first, a quarter of the way in,
// in the middle, last or nowhere.  Run with repetitions (make bench interleaves them); it pins
// itself to one of the processors it may use, and after the usual report
// prints the processor, the instruction set the library chose, and a
// table of the median times with the median ratios of sequential_search to
// each contender.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_common.hpp"
#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using bench::target;

using bench::place;
const std::int64_t sizes[] = {1, 4, 10, 16, 17, 32, 48, 64, 100, 1000, 10000, 100000, 1000000};

// The three contenders on one list, each returning something to keep.
// wmemchr reads the same elements as wchar_t, which on this platform has
// their size and representation; the reads happen inside the C library.
struct contenders {
  seq_search::integer_array list;
  const bench::list<std::int32_t>* values;

  [[nodiscard]] std::int32_t ours() const { return seq_search::sequential_search(list, target); }
  [[nodiscard]] auto find() const { return std::find(values->begin(), values->end(), target); }
  [[nodiscard]] auto memchr() const {
    return std::wmemchr(reinterpret_cast<const wchar_t*>(values->data()), target, values->size());
  }
};

// One benchmark per place and size times the three contenders in turn, in
// batches of calls short enough that the machine's speed does not change
// within a round, and reports each one's time per call and the ratios of
// sequential_search to the others.  With repetitions, the medians of these
// (per-repetition) figures are what the table shows: ratios taken within
// a repetition stay true on a shared machine whose speed drifts.
void compare(benchmark::State& state, place where) {
  const std::int64_t size = state.range(0);
  const bench::list<std::int32_t>& values = bench::list_of(size, bench::match_offset(size, where));
  const contenders search{seq_search::as_integer_array(values), &values};
  const std::int64_t calls = std::max<std::int64_t>(1, 100000 / size);
  double ours = 0;
  double find = 0;
  double memchr = 0;
  int round = 0;
  for (auto _ : state) {
    // Each contender goes first in turn, so none always finds the caches
    // as another one left them.
    for (int turn = 0; turn < 3; ++turn) {
      switch ((round + turn) % 3) {
        case 0:
          ours += bench::time_calls(calls, [&] { return search.ours(); });
          break;
        case 1:
          find += bench::time_calls(calls, [&] { return search.find(); });
          break;
        default:
          memchr += bench::time_calls(calls, [&] { return search.memchr(); });
      }
    }
    ++round;
  }
  const double per_call = 1e9 / static_cast<double>(state.iterations() * calls);
  state.counters["seq_search_ns"] = ours * per_call;
  state.counters["find_ns"] = find * per_call;
  state.counters["wmemchr_ns"] = memchr * per_call;
  state.counters["per_find"] = ours / find;
  state.counters["per_wmemchr"] = ours / memchr;
}

std::string key(place where, std::int64_t size) {
  return std::string(bench::name_of(where)) + "/" + std::to_string(size);
}

void print_table(const bench::medians& kept) {
  std::printf("\nprocessor: %s\nselected instruction set: %s\n\n", bench::processor_model().c_str(),
              seq_search::instruction_set());
  std::printf("%-8s %9s %12s %12s %12s %9s %9s\n", "match", "elements", "seq_search", "std::find",
              "wmemchr", "/find", "/wmemchr");
  for (const place where : bench::places) {
    for (const std::int64_t size : sizes) {
      const auto at = kept.find(key(where, size));
      if (at == kept.end()) {
        continue;  // filtered out of this run
      }
      const std::map<std::string, double>& figures = at->second;
      std::printf("%-8s %9lld %12s %12s %12s %9.2f %9.2f\n", bench::name_of(where),
                  static_cast<long long>(size),
                  bench::time_text(figures.at("seq_search_ns")).c_str(),
                  bench::time_text(figures.at("find_ns")).c_str(),
                  bench::time_text(figures.at("wmemchr_ns")).c_str(), figures.at("per_find"),
                  figures.at("per_wmemchr"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "search_bench: cannot pin to a processor\n");
    return 1;
  }
  for (const place where : bench::places) {
    auto* registered = benchmark::RegisterBenchmark(
        (std::string("compare/") + bench::name_of(where)).c_str(), compare, where);
    for (const std::int64_t size : sizes) {
      registered->Arg(size);
    }
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}
