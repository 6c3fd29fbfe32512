// SPDX-License-Identifier: MIT
// Searches with the copies built with the program's own flags and with
// -msse4.2, and with the -mavx2 and -mavx copies only where the processor
// has those sets; exits 0 when every answer is right.  Run on a processor
// without AVX, it would die of an illegal instruction if the linker had
// taken header code from a wider object for a narrower one.
#include <cstddef>
#include <cstdio>

#include "lists.hpp"

int main() {
  bool right = true;
  // Past every inline length: 0 to 199 ones before the 2, of each width.
  for (std::size_t count = 0; count < 200; ++count) {
    lists all{std::vector<std::int8_t>(count, 1),   std::vector<char>(count, '\1'),
              std::vector<std::uint16_t>(count, 1), std::vector<std::int32_t>(count, 1),
              std::vector<std::uint64_t>(count, 1), std::vector<float>(count, 1.0F),
              std::vector<double>(count, 1.0)};
    all.int8.push_back(2);
    all.chars.push_back('\2');
    all.uint16.push_back(2);
    all.int32.push_back(2);
    all.uint64.push_back(2);
    all.floats.push_back(2.0F);
    all.doubles.push_back(2.0);
    right = right && search_baseline(all, count) && search_sse42(all, count);
    if (__builtin_cpu_supports("avx2")) {
      right = right && search_avx2(all, count);
    }
    if (__builtin_cpu_supports("avx")) {
      right = right && search_avx(all, count);
    }
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
      right = right && search_avx512(all, count);
    }
  }
  std::printf("%s\n", right ? "right" : "wrong");
  return right ? 0 : 1;
}
