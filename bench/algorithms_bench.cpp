// SPDX-License-Identifier: MIT
// find_last, count, find_if and find_first_of against what a user would
// otherwise call: the C library's memrchr and strpbrk for bytes, the
// standard algorithms compiled with -O3 -march=native
// (native_contenders.cpp), find itself for the last match, and the list
// read alone for the count.  Bytes, 32-bit integers and doubles, 16 to
// 10,000,000 elements, the match in the middle or nowhere, every list 16
// bytes past a 64-byte line (bench_common.hpp).  Run it pinned, with
// interleaved repetitions (make bench does); bench/tables.py turns the
// medians into ratios.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bench_common.hpp"
#include "native_contenders.hpp"
#include "read_alone.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using bench::place;
const std::int64_t sizes[] = {16, 1000, 10000, 100000, 10000000};

// The list, with bench::target in the middle or nowhere, and ended by a 0
// past its last element for strpbrk.
template <typename T>
const bench::list<T>& list_for(std::int64_t size, place where) {
  const std::int64_t match_at = where == place::middle ? size / 2 : size;
  auto& made = const_cast<bench::list<T>&>(bench::list_of<T>(size + 1, match_at));
  made[static_cast<std::size_t>(size)] = T{0};
  return made;
}

template <typename T>
std::size_t c_library_find_last(const T* elements, std::size_t count, T value) {
  if constexpr (sizeof(T) == 1) {
    const void* found = memrchr(elements, value, count);
    return found == nullptr ? count
                            : static_cast<std::size_t>(static_cast<const T*>(found) - elements);
  } else {
    return bench::std_find_last(elements, count, value);
  }
}

enum class question { find_last, count, find_if, find_first_of };

template <typename T>
void run(benchmark::State& state, question asked, int contender, place where) {
  const std::int64_t size = state.range(0);
  const bench::list<T>& made = list_for<T>(size, where);
  const T* elements = made.data();
  const auto count = static_cast<std::size_t>(size);
  const std::span<const T> list(elements, count);
  const T value = T{bench::target};
  const T three[3] = {T{9}, T{bench::target}, T{8}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(elements);
    std::size_t answer = 0;
    switch (asked) {
      case question::find_last:
        answer = contender == 0   ? seq_search::find_last(list, value)
                 : contender == 1 ? bench::std_find_last(elements, count, value)
                 : contender == 2 ? c_library_find_last(elements, count, value)
                                  : seq_search::find(list, value);
        break;
      case question::count:
        answer = contender == 0   ? seq_search::count(list, value)
                 : contender == 1 ? bench::std_count(elements, count, value)
                                  : bench::read_alone(elements, count * sizeof(T), 32);
        break;
      case question::find_if:
        answer = contender == 0 ? seq_search::find_if(list, seq_search::greater_than{T{5}})
                                : bench::std_find_if_greater(elements, count, T{5});
        break;
      case question::find_first_of:
        if (contender == 0) {
          answer = seq_search::find_first_of(list, three);
        } else if (contender == 1) {
          answer = bench::std_find_first_of(elements, count, three);
        } else if constexpr (sizeof(T) == 1) {
          const char* text = reinterpret_cast<const char*>(elements);
          const char* found = std::strpbrk(text, "\x09\x07\x08");
          answer = found == nullptr ? count : static_cast<std::size_t>(found - text);
        }
        break;
    }
    benchmark::DoNotOptimize(answer);
  }
}

template <typename T>
void register_all(const char* type_name) {
  struct contenders {
    question asked;
    const char* name;
    const char* names[4];
  };
  const contenders all[] = {
      {question::find_last, "find_last", {"seq_search", "std", "libc", "find"}},
      {question::count, "count", {"seq_search", "std", "read_alone", nullptr}},
      {question::find_if, "find_if_greater", {"seq_search", "std", nullptr, nullptr}},
      {question::find_first_of, "find_first_of_3", {"seq_search", "std", "libc", nullptr}}};
  for (const contenders& c : all) {
    for (const place where : {place::middle, place::none}) {
      for (int contender = 0; contender < 4; ++contender) {
        if (c.names[contender] == nullptr ||
            (contender == 2 && sizeof(T) != 1 && c.asked != question::count)) {
          continue;
        }
        const std::string name = std::string(c.name) + "/" + type_name + "/" +
                                 (where == place::middle ? "middle" : "none") + "/" +
                                 c.names[contender];
        auto* registered = benchmark::RegisterBenchmark(
            name.c_str(), [asked = c.asked, contender, where](benchmark::State& state) {
              run<T>(state, asked, contender, where);
            });
        for (const std::int64_t size : sizes) {
          registered->Arg(size);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::pin_to_one_processor();
  register_all<std::uint8_t>("u8");
  register_all<std::int32_t>("i32");
  register_all<double>("f64");
  benchmark::Initialize(&argc, argv);
  std::printf("processor: %s\nselected instruction set: %s\n", bench::processor_model().c_str(),
              seq_search::instruction_set());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
