// SPDX-License-Identifier: MIT
#include "read_alone.hpp"

#include <cstdint>
#include <cstring>

namespace bench {

namespace {

// The aligned part of a range: from its first aligned address to the last
// whole vector.
struct aligned_range {
  const unsigned char* begin;
  const unsigned char* end;
};

aligned_range aligned_part(const void* bytes, std::size_t size, std::size_t vector_bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(bytes);
  const std::uintptr_t begin = (start + vector_bytes - 1) / vector_bytes * vector_bytes;
  const std::uintptr_t end = (start + size) / vector_bytes * vector_bytes;
  const auto* first = static_cast<const unsigned char*>(bytes);
  return begin >= end ? aligned_range{first, first}
                      : aligned_range{first + (begin - start), first + (end - start)};
}

// Eight vectors a step, OR-ed into four accumulators in turn, so that
// the loads are all that bounds the loop.  Written with the compiler's
// vector types and inlined into a function compiled for the width's
// instruction set, which then does each read as one load.
template <std::size_t width>
struct vector_of {
  typedef std::uint64_t type __attribute__((vector_size(width)));  // NOLINT(modernize-use-using)
};

template <std::size_t width>
[[gnu::always_inline]] inline std::size_t read_loop(aligned_range range) {
  using vector = typename vector_of<width>::type;
  const auto or_in = [](vector& into, const unsigned char* p) {
    vector lanes;
    __builtin_memcpy(&lanes, __builtin_assume_aligned(p, width), width);
    into |= lanes;
  };
  vector a{};
  vector b{};
  vector c{};
  vector d{};
  const unsigned char* p = range.begin;
  for (; range.end - p >= static_cast<std::ptrdiff_t>(8 * width); p += 8 * width) {
    or_in(a, p);
    or_in(b, p + width);
    or_in(c, p + 2 * width);
    or_in(d, p + 3 * width);
    or_in(a, p + 4 * width);
    or_in(b, p + 5 * width);
    or_in(c, p + 6 * width);
    or_in(d, p + 7 * width);
  }
  for (; p < range.end; p += width) {
    or_in(a, p);
  }
  return static_cast<std::size_t>((a | b | c | d)[0]);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] std::size_t read_32(aligned_range range) { return read_loop<32>(range); }
[[gnu::target("avx512f")]] std::size_t read_64(aligned_range range) { return read_loop<64>(range); }
#endif

}  // namespace

std::size_t read_alone(const void* bytes, std::size_t size, std::size_t vector_bytes) {
  const aligned_range range = aligned_part(bytes, size, vector_bytes);
  switch (vector_bytes) {
    case 16:
      return read_loop<16>(range);
#if defined(__x86_64__)
    case 32:
      return read_32(range);
    case 64:
      return read_64(range);
#endif
    default:
      return read_loop<16>(range);
  }
}

std::size_t vector_bytes_of(std::string_view instruction_set) {
  if (instruction_set == "AVX-512") {
    return 64;
  }
  if (instruction_set == "AVX2") {
    return 32;
  }
  return 16;
}

}  // namespace bench
