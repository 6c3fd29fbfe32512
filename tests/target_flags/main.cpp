// SPDX-License-Identifier: MIT
// Searches with the copy built with the program's own flags, and with the
// -mavx2 copy only where the processor has AVX2; exits 0 when every
// answer is right.  Run on a processor without AVX2, it would die of an
// illegal instruction if the linker had taken header code from the -mavx2
// object for the other.
#include <cstdint>
#include <cstdio>
#include <vector>

std::int32_t search_baseline(const std::int32_t* elements, std::int32_t count, std::int32_t value);
std::int32_t search_wide(const std::int32_t* elements, std::int32_t count, std::int32_t value);

int main() {
  bool right = true;
  for (std::int32_t count = 1; count <= 40; ++count) {
    std::vector<std::int32_t> elements(static_cast<std::size_t>(count), 1);
    elements.back() = 2;
    right = right && search_baseline(elements.data(), count, 2) == 2 * count;
    if (__builtin_cpu_supports("avx2")) {
      right = right && search_wide(elements.data(), count, 2) == 2 * count;
    }
  }
  std::printf("%s\n", right ? "right" : "wrong");
  return right ? 0 : 1;
}
