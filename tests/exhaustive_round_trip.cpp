// SPDX-License-Identifier: MIT
// Every 32-bit value, written as put writes it and as a base 16 number,
// must read back to itself.  Always built, so that it keeps compiling, but
// registered as a test only on request, since it takes minutes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "string_source.hpp"
#include "support/text_io.hpp"

namespace {

bool reads_back(std::string_view image, std::int32_t value) {
  string_source source{image};
  return support::read_integer(source) == value && source.remaining().empty();
}

// "16#...#", with a '-' in front of a negative value.
std::string_view hexadecimal_image(std::int32_t value, char (&buffer)[16]) {
  std::uint32_t magnitude =
      value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char* end = buffer + sizeof buffer;
  char* at = end;
  *--at = '#';
  do {
    *--at = "0123456789ABCDEF"[magnitude % 16];
    magnitude /= 16;
  } while (magnitude != 0);
  *--at = '#';
  *--at = '6';
  *--at = '1';
  if (value < 0) {
    *--at = '-';
  }
  return {at, static_cast<std::size_t>(end - at)};
}

// Values whose unsigned bit pattern lies in [first, last].
std::uint64_t failures_in(std::uint64_t first, std::uint64_t last) {
  std::uint64_t failures = 0;
  char buffer[16];
  for (std::uint64_t bits = first; bits <= last; ++bits) {
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    if (!reads_back(text_io::integer_image(value, 0).view(), value) ||
        !reads_back(hexadecimal_image(value, buffer), value)) {
      if (failures++ < 10) {
        std::printf("value %d does not read back\n", static_cast<int>(value));
      }
    }
  }
  return failures;
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
  const std::uint64_t total = std::uint64_t{1} << 32;
  std::atomic<std::uint64_t> failures{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const std::uint64_t first = total * t / threads;
    const std::uint64_t last = total * (t + 1) / threads - 1;
    workers.emplace_back([&failures, first, last] { failures += failures_in(first, last); });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%llu values, %llu failures, %.1f s on %u threads\n",
              static_cast<unsigned long long>(total),
              static_cast<unsigned long long>(failures.load()), elapsed.count(), threads);
  return failures == 0 ? 0 : 1;
}
