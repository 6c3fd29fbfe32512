// sequential_search against std::find and wmemchr over the same values,
// with the match at the end or nowhere.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <utility>
#include <vector>

#include "seq_search/seq_search.hpp"

namespace {

static_assert(sizeof(wchar_t) == sizeof(std::int32_t), "wmemchr must scan 32-bit elements");

constexpr std::int32_t filler = 1;
constexpr std::int32_t target = 7;

// Elements all equal to `filler`, with `target` last when it is to be found.
// Made once per shape and shared, so that every contender scans the very
// same memory (page and cache placement otherwise differ between them).
template <typename Element>
const std::vector<Element>& elements(std::int64_t size, bool match_at_end) {
  static std::map<std::pair<std::int64_t, bool>, std::vector<Element>> made;
  std::vector<Element>& values = made[{size, match_at_end}];
  if (values.empty()) {
    values.assign(static_cast<std::size_t>(size), filler);
    if (match_at_end) {
      values.back() = target;
    }
  }
  return values;
}

void sequential_search(benchmark::State& state, bool match_at_end) {
  const auto& values = elements<std::int32_t>(state.range(0), match_at_end);
  const seq_search::integer_array list = seq_search::as_integer_array(values);
  for (auto _ : state) {
    benchmark::DoNotOptimize(seq_search::sequential_search(list, target));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void standard_find(benchmark::State& state, bool match_at_end) {
  const auto& values = elements<std::int32_t>(state.range(0), match_at_end);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::find(values.begin(), values.end(), target));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// wchar_t storage of its own, so no int32_t is read through another type.
void wide_memchr(benchmark::State& state, bool match_at_end) {
  const auto& values = elements<wchar_t>(state.range(0), match_at_end);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::wmemchr(values.data(), target, values.size()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(1000)->Arg(1000000);
}

BENCHMARK_CAPTURE(sequential_search, match_at_end, true)->Apply(sizes);
BENCHMARK_CAPTURE(standard_find, match_at_end, true)->Apply(sizes);
BENCHMARK_CAPTURE(wide_memchr, match_at_end, true)->Apply(sizes);
BENCHMARK_CAPTURE(sequential_search, no_match, false)->Apply(sizes);
BENCHMARK_CAPTURE(standard_find, no_match, false)->Apply(sizes);
BENCHMARK_CAPTURE(wide_memchr, no_match, false)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
