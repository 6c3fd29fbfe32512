// SPDX-License-Identifier: MIT
// The parallel search against the sequential one, one wmemchr and
// std::find(std::execution::par_unseq), on the same memory: 100,000 to
// 100,000,000 elements, with no match and with a match at 1% of the list,
// where the sequential search of the list up to the match is timed too.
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

static_assert(sizeof(wchar_t) == sizeof(std::int32_t) && static_cast<wchar_t>(-1) < 0,
              "wmemchr must scan 32-bit signed elements");

constexpr std::int32_t filler = 1;
constexpr std::int32_t target = 7;

enum class shape { no_match, match_at_1_percent };
const std::pair<shape, const char*> shapes[] = {{shape::no_match, "no_match"},
                                                {shape::match_at_1_percent, "match_at_1%"}};
const std::int64_t sizes[] = {100'000, 1'000'000, 10'000'000, 100'000'000};

// Where the match is, 0-based, or none.
std::int64_t match_offset(std::int64_t size, shape where) {
  return where == shape::match_at_1_percent ? size / 100 : size;
}

// Elements all equal to `filler`, with `target` where the shape says, made
// once per shape and size, so that every contender reads the same memory.
const std::vector<std::int32_t>& elements(std::int64_t size, shape where) {
  static std::map<std::pair<std::int64_t, shape>, std::vector<std::int32_t>> made;
  std::vector<std::int32_t>& values = made[{size, where}];
  if (values.empty()) {
    values.assign(static_cast<std::size_t>(size), filler);
    if (const std::int64_t at = match_offset(size, where); at < size) {
      values[static_cast<std::size_t>(at)] = target;
    }
  }
  return values;
}

void compare(benchmark::State& state, shape where) {
  const std::int64_t size = state.range(0);
  const std::vector<std::int32_t>& values = elements(size, where);
  const seq_search::integer_array list = seq_search::as_integer_array(values);
  // The list up to and with the match: what a sequential search reads.
  const std::int64_t prefix_size = std::min(size, match_offset(size, where) + 1);
  const seq_search::integer_array prefix{values.data(), 1, static_cast<std::int32_t>(prefix_size)};
  const std::int64_t calls = std::max<std::int64_t>(1, 10'000'000 / size);

  const auto parallel = [&] {
    return seq_search::sequential_search(seq_search::parallel, list, target);
  };
  const auto sequential = [&] { return seq_search::sequential_search(list, target); };
  const auto one_wmemchr = [&] {
    return std::wmemchr(reinterpret_cast<const wchar_t*>(values.data()), target, values.size());
  };
  const auto par_unseq = [&] {
    return std::find(std::execution::par_unseq, values.begin(), values.end(), target);
  };
  const auto sequential_prefix = [&] { return seq_search::sequential_search(prefix, target); };

  constexpr int contenders = 5;
  double seconds[contenders] = {};
  int round = 0;
  for (auto _ : state) {
    // Each contender goes first in turn.
    for (int turn = 0; turn < contenders; ++turn) {
      const int who = (round + turn) % contenders;
      switch (who) {
        case 0:
          seconds[who] += bench::time_calls(calls, parallel);
          break;
        case 1:
          seconds[who] += bench::time_calls(calls, sequential);
          break;
        case 2:
          seconds[who] += bench::time_calls(calls, one_wmemchr);
          break;
        case 3:
          seconds[who] += bench::time_calls(calls, par_unseq);
          break;
        default:
          seconds[who] += bench::time_calls(calls, sequential_prefix);
      }
    }
    ++round;
  }
  const double per_call = 1e9 / static_cast<double>(state.iterations() * calls);
  state.counters["parallel_ns"] = seconds[0] * per_call;
  state.counters["sequential_ns"] = seconds[1] * per_call;
  state.counters["wmemchr_ns"] = seconds[2] * per_call;
  state.counters["par_unseq_ns"] = seconds[3] * per_call;
  state.counters["prefix_ns"] = seconds[4] * per_call;
  // Speeds relative to the parallel search's, within the repetition.
  state.counters["x_wmemchr"] = seconds[2] / seconds[0];
  state.counters["x_sequential"] = seconds[1] / seconds[0];
  state.counters["par_unseq_x_wmemchr"] = seconds[2] / seconds[3];
  state.counters["per_prefix"] = seconds[0] / seconds[4];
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
      if (at == kept.end()) {
        continue;  // filtered out of this run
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
    auto* registered = benchmark::RegisterBenchmark((std::string("parallel/") + shape_name).c_str(),
                                                    compare, where);
    for (const std::int64_t size : sizes) {
      registered->Arg(size);
    }
    registered->UseRealTime();
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}
