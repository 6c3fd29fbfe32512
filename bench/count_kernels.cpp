// SPDX-License-Identifier: MIT
// The count's inner loop alone, in the forms an AVX-512 processor offers,
// against the list read alone: what a count of a list in the first-level
// cache can reach at best.  32-bit lanes, 10,240 and 40,960 bytes (both
// within the level-1 cache of the processors measured), 64-byte aligned,
// no match.  Each kernel is four reads a step with nothing else:
//
//   read_64        64-byte reads OR-ed together (the read alone)
//   read_32        the same with 32-byte reads
//   avx2_compare   AVX2: compare, subtract the comparison from counters
//   mask_add       AVX-512: compare into a mask register, add one under it
//   mask_to_vector AVX-512: compare into a mask, move it to a vector,
//                  subtract
//   xor_min        AVX-512: XOR with the needle, unsigned minimum with 1
//                  (1 where a lane misses), add
//   mask_popcount  AVX-512: compare into masks, the four joined into one
//                  64-bit word (kunpck), its bits counted
//   mask_popcount_each  the same with each mask's bits counted alone
//
// Pinned to one processor, the kernels taking turns within each
// repetition; a table of the medians at the end.  x86-64 with AVX-512
// only.  Each kernel is written out, in a function compiled for its
// instruction set (a lambda would not be).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_common.hpp"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

constexpr std::size_t step_bytes = 256;

// The sum of a vector's 32-bit lanes, through memory: GCC 12's reductions
// start from an undefined vector and warn that it may be used
// uninitialized (as do its plain minimums, hence the all-lanes masks).
template <typename Vector>
std::uint32_t lane_sum(const Vector& lanes) {
  std::uint32_t each[sizeof lanes / 4];
  std::memcpy(each, &lanes, sizeof lanes);
  std::uint32_t sum = 0;
  for (const std::uint32_t lane : each) {
    sum += lane;
  }
  return sum;
}

[[gnu::noinline, gnu::target("avx512f,avx512bw")]] std::uint64_t read_64(const unsigned char* p,
                                                                         std::size_t n,
                                                                         std::uint32_t) {
  __m512i a = _mm512_setzero_si512();
  __m512i b = a;
  for (std::size_t i = 0; i + step_bytes <= n; i += step_bytes) {
    a = _mm512_or_si512(a, _mm512_load_si512(p + i));
    b = _mm512_or_si512(b, _mm512_load_si512(p + i + 64));
    a = _mm512_or_si512(a, _mm512_load_si512(p + i + 128));
    b = _mm512_or_si512(b, _mm512_load_si512(p + i + 192));
  }
  return lane_sum(_mm512_or_si512(a, b));
}

[[gnu::noinline, gnu::target("avx2")]] std::uint64_t read_32(const unsigned char* p, std::size_t n,
                                                             std::uint32_t) {
  __m256i a = _mm256_setzero_si256();
  __m256i b = a;
  for (std::size_t i = 0; i + step_bytes / 2 <= n; i += step_bytes / 2) {
    a = _mm256_or_si256(a, _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i)));
    b = _mm256_or_si256(b, _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i + 32)));
    a = _mm256_or_si256(a, _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i + 64)));
    b = _mm256_or_si256(b, _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i + 96)));
  }
  return lane_sum(_mm256_or_si256(a, b));
}

[[gnu::noinline, gnu::target("avx2")]] std::uint64_t avx2_compare(const unsigned char* p,
                                                                  std::size_t n,
                                                                  std::uint32_t value) {
  const __m256i needle = _mm256_set1_epi32(static_cast<int>(value));
  __m256i sums = _mm256_setzero_si256();
#define EQUAL_AT(at) \
  _mm256_cmpeq_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(p + (at))), needle)
  for (std::size_t i = 0; i + step_bytes / 2 <= n; i += step_bytes / 2) {
    sums = _mm256_sub_epi32(sums,
                            _mm256_add_epi32(_mm256_add_epi32(EQUAL_AT(i), EQUAL_AT(i + 32)),
                                             _mm256_add_epi32(EQUAL_AT(i + 64), EQUAL_AT(i + 96))));
  }
  return lane_sum(sums);
#undef EQUAL_AT
}

[[gnu::noinline, gnu::target("avx512f,avx512bw")]] std::uint64_t mask_add(const unsigned char* p,
                                                                          std::size_t n,
                                                                          std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  const __m512i one = _mm512_set1_epi32(1);
  __m512i a = _mm512_setzero_si512();
  __m512i b = a;
#define EQUAL_AT(at) _mm512_cmpeq_epi32_mask(_mm512_load_si512(p + (at)), needle)
  for (std::size_t i = 0; i + step_bytes <= n; i += step_bytes) {
    a = _mm512_mask_add_epi32(a, EQUAL_AT(i), a, one);
    b = _mm512_mask_add_epi32(b, EQUAL_AT(i + 64), b, one);
    a = _mm512_mask_add_epi32(a, EQUAL_AT(i + 128), a, one);
    b = _mm512_mask_add_epi32(b, EQUAL_AT(i + 192), b, one);
  }
  return lane_sum(_mm512_add_epi32(a, b));
#undef EQUAL_AT
}

[[gnu::noinline, gnu::target("avx512f,avx512bw,avx512dq")]] std::uint64_t mask_to_vector(
    const unsigned char* p, std::size_t n, std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  __m512i sums = _mm512_setzero_si512();
#define EQUAL_AT(at) _mm512_movm_epi32(_mm512_cmpeq_epi32_mask(_mm512_load_si512(p + (at)), needle))
  for (std::size_t i = 0; i + step_bytes <= n; i += step_bytes) {
    sums = _mm512_sub_epi32(
        sums, _mm512_add_epi32(_mm512_add_epi32(EQUAL_AT(i), EQUAL_AT(i + 64)),
                               _mm512_add_epi32(EQUAL_AT(i + 128), EQUAL_AT(i + 192))));
  }
  return lane_sum(sums);
#undef EQUAL_AT
}

[[gnu::noinline, gnu::target("avx512f,avx512bw")]] std::uint64_t xor_min(const unsigned char* p,
                                                                         std::size_t n,
                                                                         std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  const __m512i one = _mm512_set1_epi32(1);
  __m512i sums = _mm512_setzero_si512();
#define MISSES_AT(at) \
  _mm512_maskz_min_epu32(0xffff, _mm512_xor_si512(_mm512_load_si512(p + (at)), needle), one)
  for (std::size_t i = 0; i + step_bytes <= n; i += step_bytes) {
    sums = _mm512_add_epi32(
        sums, _mm512_add_epi32(_mm512_add_epi32(MISSES_AT(i), MISSES_AT(i + 64)),
                               _mm512_add_epi32(MISSES_AT(i + 128), MISSES_AT(i + 192))));
  }
  return n / 4 - lane_sum(sums);
#undef MISSES_AT
}

[[gnu::noinline, gnu::target("avx512f,avx512bw,popcnt")]] std::uint64_t mask_popcount(
    const unsigned char* p, std::size_t n, std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  std::uint64_t total = 0;
#define EQUAL_AT(at) _mm512_cmpeq_epi32_mask(_mm512_load_si512(p + (at)), needle)
  for (std::size_t i = 0; i + step_bytes <= n; i += step_bytes) {
    const __mmask32 low = _mm512_kunpackw(EQUAL_AT(i + 64), EQUAL_AT(i));
    const __mmask32 high = _mm512_kunpackw(EQUAL_AT(i + 192), EQUAL_AT(i + 128));
    total += static_cast<std::uint64_t>(
        __builtin_popcountll(_cvtmask64_u64(_mm512_kunpackd(high, low))));
  }
  return total;
#undef EQUAL_AT
}

[[gnu::noinline, gnu::target("avx512f,avx512bw,popcnt")]] std::uint64_t mask_popcount_each(
    const unsigned char* p, std::size_t n, std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  std::uint64_t a = 0;
  std::uint64_t b = 0;
#define COUNT_AT(at)          \
  static_cast<std::uint64_t>( \
      __builtin_popcount(_mm512_cmpeq_epi32_mask(_mm512_load_si512(p + (at)), needle)))
  for (std::size_t i = 0; i + step_bytes <= n; i += step_bytes) {
    a += COUNT_AT(i) + COUNT_AT(i + 64);
    b += COUNT_AT(i + 128) + COUNT_AT(i + 192);
  }
  return a + b;
#undef COUNT_AT
}

struct kernel {
  const char* name;
  std::uint64_t (*run)(const unsigned char*, std::size_t, std::uint32_t);
};
constexpr kernel kernels[] = {{"read_64", read_64},
                              {"read_32", read_32},
                              {"avx2_compare", avx2_compare},
                              {"mask_add", mask_add},
                              {"mask_to_vector", mask_to_vector},
                              {"xor_min", xor_min},
                              {"mask_popcount", mask_popcount},
                              {"mask_popcount_each", mask_popcount_each}};
constexpr int kernel_count = sizeof kernels / sizeof kernels[0];
const std::int64_t sizes[] = {10240, 40960};

alignas(64) unsigned char list[40960];

void compare(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const std::int64_t calls = 200000 / state.range(0) * 20;
  double times[kernel_count] = {};
  int round = 0;
  for (auto _ : state) {
    for (int turn = 0; turn < kernel_count; ++turn) {
      const int at = (round + turn) % kernel_count;
      times[at] += bench::time_calls(calls, [&] {
        const unsigned char* p = list;
        benchmark::DoNotOptimize(p);
        return kernels[at].run(p, bytes, 0xffffffffU);
      });
    }
    ++round;
  }
  for (int at = 0; at < kernel_count; ++at) {
    state.counters[kernels[at].name] =
        times[at] * 1e9 / static_cast<double>(state.iterations() * calls);
  }
}

void print_table(const bench::medians& kept) {
  std::printf("\nprocessor: %s\n\n", bench::processor_model().c_str());
  std::printf("%-20s", "kernel");
  for (const std::int64_t size : sizes) {
    std::printf("%14lld B  /read_64", static_cast<long long>(size));
  }
  std::printf("\n");
  for (const kernel& k : kernels) {
    std::printf("%-20s", k.name);
    for (const std::int64_t size : sizes) {
      const auto figures = kept.find("compare/" + std::to_string(size));
      if (figures == kept.end()) {
        std::printf("%16s %9s", "-", "-");
        continue;
      }
      const double ns = figures->second.at(k.name);
      std::printf("%16s %9.2f", bench::time_text(ns).c_str(), ns / figures->second.at("read_64"));
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw") ||
      !__builtin_cpu_supports("avx512dq")) {
    std::printf("count_kernels: this processor has no AVX-512\n");
    return 0;
  }
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "count_kernels: cannot pin to a processor\n");
    return 1;
  }
  for (std::size_t at = 0; at < sizeof list; ++at) {
    list[at] = static_cast<unsigned char>(at * 7 % 128);
  }
  for (const std::int64_t size : sizes) {
    benchmark::RegisterBenchmark("compare", compare)->Arg(size);
  }
  return bench::run_and_tabulate(argc, argv, print_table);
}

#else
int main() {
  std::printf("count_kernels: x86-64 only\n");
  return 0;
}
#endif
