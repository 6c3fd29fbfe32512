// SPDX-License-Identifier: MIT
// The parallel search against the sequential one, one wmemchr and
// std::find(std::execution::par_unseq), on the same memory: 100,000 to
// 100,000,000 elements, with no match and with a match at 1% of the list,
// where the sequential search of the list up to the match is timed too;
// std::find(par_unseq) is timed beside a wmemchr of its own, apart.
// Runs on every processor the process may use.  Run with repetitions
// (make bench interleaves them); after the usual report it prints a table
// of the median times and ratios.

#include <benchmark/benchmark.h>
#include <omp.h>
#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <execution>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_common.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using bench::target;

enum class shape { no_match, match_at_1_percent };
const std::pair<shape, const char*> shapes[] = {{shape::no_match, "no_match"},
                                                {shape::match_at_1_percent, "match_at_1%"}};
const std::int64_t sizes[] = {100'000, 1'000'000, 10'000'000, 100'000'000};

// Where the match is, 0-based, or none.
std::int64_t match_offset(std::int64_t size, shape where) {
  return where == shape::match_at_1_percent ? size / 100 : size;
}

// The list of that size with the match where the shape says.
const bench::list<std::int32_t>& elements(std::int64_t size, shape where) {
  return bench::list_of(size, match_offset(size, where));
}

// The contenders on one list, each returning something to keep.
struct contenders {
  const bench::list<std::int32_t>& values;
  seq_search::integer_array list;
  seq_search::integer_array prefix;  // the list up to and with the match

  contenders(const bench::list<std::int32_t>& all, std::int64_t size, shape where)
      : values(all),
        list(seq_search::as_integer_array(all)),
        prefix{all.data(), 1,
               static_cast<std::int32_t>(std::min(size, match_offset(size, where) + 1))} {}

  [[nodiscard]] std::int32_t parallel() const {
    return seq_search::sequential_search(seq_search::parallel, list, target);
  }
  [[nodiscard]] std::int32_t sequential() const {
    return seq_search::sequential_search(list, target);
  }
  [[nodiscard]] std::int32_t sequential_prefix() const {
    return seq_search::sequential_search(prefix, target);
  }
  [[nodiscard]] const wchar_t* one_wmemchr() const {
    return std::wmemchr(reinterpret_cast<const wchar_t*>(values.data()), target, values.size());
  }
  [[nodiscard]] auto par_unseq() const {
    return std::find(std::execution::par_unseq, values.begin(), values.end(), target);
  }
};

// Calls per timed batch: about ten million elements' worth.
std::int64_t calls_for(std::int64_t size) { return std::max<std::int64_t>(1, 10'000'000 / size); }

// The parallel search, the sequential one, one wmemchr and the sequential
// search of the list up to the match, interleaved.
void compare(benchmark::State& state, shape where) {
  const std::int64_t size = state.range(0);
  const contenders search(elements(size, where), size, where);
  const std::int64_t calls = calls_for(size);
  constexpr int count = 4;
  double seconds[count] = {};
  int round = 0;
  for (auto _ : state) {
    // Each contender goes first in turn.
    for (int turn = 0; turn < count; ++turn) {
      const int who = (round + turn) % count;
      switch (who) {
        case 0:
          seconds[who] += bench::time_calls(calls, [&] { return search.parallel(); });
          break;
        case 1:
          seconds[who] += bench::time_calls(calls, [&] { return search.sequential(); });
          break;
        case 2:
          seconds[who] += bench::time_calls(calls, [&] { return search.one_wmemchr(); });
          break;
        default:
          seconds[who] += bench::time_calls(calls, [&] { return search.sequential_prefix(); });
      }
    }
    ++round;
  }
  const double per_call = 1e9 / static_cast<double>(state.iterations() * calls);
  state.counters["parallel_ns"] = seconds[0] * per_call;
  state.counters["sequential_ns"] = seconds[1] * per_call;
  state.counters["wmemchr_ns"] = seconds[2] * per_call;
  state.counters["prefix_ns"] = seconds[3] * per_call;
  // Speeds relative to the parallel search's, within the repetition.
  state.counters["x_wmemchr"] = seconds[2] / seconds[0];
  state.counters["x_sequential"] = seconds[1] / seconds[0];
  state.counters["per_prefix"] = seconds[0] / seconds[3];
}

// std::find(par_unseq) against one wmemchr, interleaved: apart from the
// parallel search, whose OpenMP threads and oneTBB's would otherwise spin
// on the processors the other needs, right after each other's turn.
void compare_par_unseq(benchmark::State& state, shape where) {
  const std::int64_t size = state.range(0);
  const contenders search(elements(size, where), size, where);
  const std::int64_t calls = calls_for(size);
  double par_unseq = 0;
  double one_wmemchr = 0;
  int round = 0;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((round + turn) % 2 == 0) {
        par_unseq += bench::time_calls(calls, [&] { return search.par_unseq(); });
      } else {
        one_wmemchr += bench::time_calls(calls, [&] { return search.one_wmemchr(); });
      }
    }
    ++round;
  }
  state.counters["par_unseq_ns"] =
      par_unseq * 1e9 / static_cast<double>(state.iterations() * calls);
  state.counters["par_unseq_x_wmemchr"] = one_wmemchr / par_unseq;
}

void print_table(const bench::medians& kept) {
  cpu_set_t allowed;
  const int processors =
      sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
  std::printf("\nprocessor: %s, %d processors allowed, %d OpenMP threads\n\n",
              bench::processor_model().c_str(), processors, omp_get_max_threads());
  std::printf("%-12s %11s %10s %10s %10s %10s %10s %9s %9s %9s %9s\n", "shape", "elements",
              "parallel", "sequential", "wmemchr", "par_unseq", "prefix", "xwmemchr", "xsequent",
              "par_unseq", "/prefix");
  for (const auto& [where, shape_name] : shapes) {
    for (const std::int64_t size : sizes) {
      const auto at = kept.find(std::string(shape_name) + "/" + std::to_string(size));
      if (at == kept.end() || !at->second.contains("parallel_ns") ||
          !at->second.contains("par_unseq_ns")) {
        continue;  // filtered out of this run, in whole or in part
      }
      const std::map<std::string, double>& f = at->second;
      std::printf("%-12s %11lld %10s %10s %10s %10s %10s %9.2f %9.2f %9.2f %9.2f\n", shape_name,
                  static_cast<long long>(size), bench::time_text(f.at("parallel_ns")).c_str(),
                  bench::time_text(f.at("sequential_ns")).c_str(),
                  bench::time_text(f.at("wmemchr_ns")).c_str(),
                  bench::time_text(f.at("par_unseq_ns")).c_str(),
                  bench::time_text(f.at("prefix_ns")).c_str(), f.at("x_wmemchr"),
                  f.at("x_sequential"), f.at("par_unseq_x_wmemchr"), f.at("per_prefix"));
    }
  }
  std::printf(
      "\nxwmemchr, xsequent: the parallel search's speed over one wmemchr's and the sequential "
      "search's;\npar_unseq: std::find(par_unseq)'s speed over one wmemchr's; /prefix: the "
      "parallel search's time\nover the sequential search's of the list up to the match.\n");
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [where, shape_name] : shapes) {
    for (auto* registered :
         {benchmark::RegisterBenchmark((std::string("parallel/") + shape_name).c_str(), compare,
                                       where),
          benchmark::RegisterBenchmark((std::string("par_unseq/") + shape_name).c_str(),
                                       compare_par_unseq, where)}) {
      for (const std::int64_t size : sizes) {
        registered->Arg(size);
      }
      registered->UseRealTime();
    }
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}
