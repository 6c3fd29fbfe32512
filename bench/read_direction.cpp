// SPDX-License-Identifier: MIT
// What the processor charges for the direction of a scan alone.  The reads
// of the AVX-512 block loop, with nothing else: 16 aligned 64-byte reads a
// block, each XOR-ed with the needle, merged by unsigned minimum and tested
// half a block at a time, the blocks taken from the lowest address up (as
// find takes them) or from the highest down with the back half first (as
// find_last does).  The same instructions either way, on 1 to 16 blocks (1
// to 16 KiB, in the level-1 cache) with no match, each a call of its own
// as a search is.  Then the C library's memchr and memrchr on the same
// bytes, for its own two directions.
//
// Pinned to one processor; the four take turns going first in each of 11
// rounds, and each time is the median of the rounds.  x86-64 with AVX-512
// only.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_common.hpp"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

constexpr std::size_t block_bytes = 1024;
constexpr std::size_t half_bytes = block_bytes / 2;
constexpr int rounds = 11;
constexpr std::int64_t calls = 20000;

// The unsigned minimum of each pair of 32-bit lanes, under an all-lanes
// mask: GCC 12's plain minimum starts from an undefined vector and warns
// that it may be used uninitialized.
[[gnu::always_inline, gnu::target("avx512f,avx512bw")]] inline __m512i minimum(__m512i a,
                                                                               __m512i b) {
  return _mm512_maskz_min_epu32(0xffff, a, b);
}

// Whether the eight reads from `at` hold a 32-bit lane equal to the
// needle: lanes XOR-ed with it are 0 where they match, and the minimum of
// the eight is 0 where any is.
[[gnu::always_inline, gnu::target("avx512f,avx512bw")]] inline bool half_has_match(
    const unsigned char* at, __m512i needle) {
  __m512i differences[8];
  for (std::size_t read = 0; read < 8; ++read) {
    differences[read] = _mm512_xor_si512(_mm512_load_si512(at + 64 * read), needle);
  }
  const __m512i low =
      minimum(minimum(differences[0], differences[1]), minimum(differences[2], differences[3]));
  const __m512i high =
      minimum(minimum(differences[4], differences[5]), minimum(differences[6], differences[7]));
  return (_mm512_testn_epi32_mask(low, low) | _mm512_testn_epi32_mask(high, high)) != 0;
}

// The half-block that holds the first match, or 2 * blocks.
[[gnu::noinline, gnu::target("avx512f,avx512bw")]] std::size_t upward(const unsigned char* list,
                                                                      std::size_t blocks,
                                                                      std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  for (std::size_t block = 0; block < blocks; ++block) {
    if (half_has_match(list + block * block_bytes, needle)) {
      return 2 * block;
    }
    if (half_has_match(list + block * block_bytes + half_bytes, needle)) {
      return 2 * block + 1;
    }
  }
  return 2 * blocks;
}

// The half-block that holds the last match, or 2 * blocks.
[[gnu::noinline, gnu::target("avx512f,avx512bw")]] std::size_t downward(const unsigned char* list,
                                                                        std::size_t blocks,
                                                                        std::uint32_t value) {
  const __m512i needle = _mm512_set1_epi32(static_cast<int>(value));
  for (std::size_t block = blocks; block-- > 0;) {
    if (half_has_match(list + block * block_bytes + half_bytes, needle)) {
      return 2 * block + 1;
    }
    if (half_has_match(list + block * block_bytes, needle)) {
      return 2 * block;
    }
  }
  return 2 * blocks;
}

alignas(64) unsigned char list[16 * block_bytes];

double median(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
  return times[rounds / 2];
}

void compare(std::size_t blocks) {
  const std::size_t bytes = blocks * block_bytes;
  // Bytes and 32-bit lanes of 1, neither equal to what is looked for.
  const auto kernel = [&](int which) {
    const unsigned char* at = list;
    switch (which) {
      case 0:
        return bench::time_calls(calls, [&] { return upward(at, blocks, 0x02020202U); });
      case 1:
        return bench::time_calls(calls, [&] { return downward(at, blocks, 0x02020202U); });
      case 2:
        return bench::time_calls(calls, [&] { return std::memchr(at, 2, bytes); });
      default:
        return bench::time_calls(calls, [&] { return memrchr(at, 2, bytes); });
    }
  };
  std::vector<double> times[4];
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 4; ++turn) {
      const int which = (round + turn) % 4;
      times[which].push_back(kernel(which) * 1e9 / static_cast<double>(calls));
    }
  }
  const double up = median(times[0]);
  const double down = median(times[1]);
  const double forward = median(times[2]);
  const double backward = median(times[3]);
  std::printf("| %zu | %zu | %.2f ns | %.2f ns | %.3f | %.2f ns | %.2f ns | %.3f |\n", blocks,
              bytes, up, down, down / up, forward, backward, backward / forward);
  std::fflush(stdout);
}

}  // namespace

int main() {
  if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw")) {
    std::printf("read_direction: this processor has no AVX-512\n");
    return 0;
  }
  if (!bench::pin_to_one_processor()) {
    std::fprintf(stderr, "read_direction: cannot pin to a processor\n");
    return 1;
  }
  std::memset(list, 1, sizeof list);
  std::printf("processor: %s\n\n", bench::processor_model().c_str());
  std::printf(
      "| blocks | bytes | upward | downward | down / up | memchr | memrchr | memrchr / memchr "
      "|\n|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const std::size_t blocks :
       {std::size_t{1}, std::size_t{4}, std::size_t{8}, std::size_t{16}}) {
    compare(blocks);
  }
  return 0;
}

#else
int main() {
  std::printf("read_direction: x86-64 only\n");
  return 0;
}
#endif
