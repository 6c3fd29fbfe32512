// SPDX-License-Identifier: MIT
// Highway's own pattern for dynamic dispatch: this file is compiled once
// per target by foreach_target.h, and HWY_DYNAMIC_DISPATCH picks the best
// that runs here.

#include "highway_find.hpp"

// In this order: foreach_target.h includes this file again for each
// target, and the headers after it follow the target it sets.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "highway_find.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>
#include <hwy/contrib/algo/find-inl.h>
// clang-format on

HWY_BEFORE_NAMESPACE();
namespace bench {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

template <typename T>
std::size_t find_lanes(const T* elements, std::size_t count, T value) {
  const hn::ScalableTag<T> tag;
  return hn::Find(tag, value, elements, count);
}

// FindIf with the comparison a user writes for "greater than" and for
// "not equal".
template <typename T>
std::size_t find_greater_lanes(const T* elements, std::size_t count, T value) {
  const hn::ScalableTag<T> tag;
  return hn::FindIf(tag, elements, count,
                    [value](const auto d, const auto v) { return hn::Gt(v, hn::Set(d, value)); });
}

template <typename T>
std::size_t find_not_equal_lanes(const T* elements, std::size_t count, T value) {
  const hn::ScalableTag<T> tag;
  return hn::FindIf(tag, elements, count,
                    [value](const auto d, const auto v) { return hn::Ne(v, hn::Set(d, value)); });
}

// HWY_EXPORT takes functions, not templates: one set per element type.
#define BENCH_HIGHWAY_FUNCTIONS(T, suffix)                                                  \
  std::size_t find_##suffix(const T* e, std::size_t n, T v) { return find_lanes(e, n, v); } \
  std::size_t find_greater_##suffix(const T* e, std::size_t n, T v) {                       \
    return find_greater_lanes(e, n, v);                                                     \
  }                                                                                         \
  std::size_t find_not_equal_##suffix(const T* e, std::size_t n, T v) {                     \
    return find_not_equal_lanes(e, n, v);                                                   \
  }
BENCH_HIGHWAY_FUNCTIONS(std::uint8_t, u8)
BENCH_HIGHWAY_FUNCTIONS(std::uint16_t, u16)
BENCH_HIGHWAY_FUNCTIONS(std::int32_t, i32)
BENCH_HIGHWAY_FUNCTIONS(std::uint64_t, u64)
BENCH_HIGHWAY_FUNCTIONS(float, f32)
BENCH_HIGHWAY_FUNCTIONS(double, f64)
#undef BENCH_HIGHWAY_FUNCTIONS
const char* target_name() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace bench
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace bench {

#define BENCH_HIGHWAY_DISPATCH(T, suffix)                                             \
  HWY_EXPORT(find_##suffix);                                                          \
  HWY_EXPORT(find_greater_##suffix);                                                  \
  HWY_EXPORT(find_not_equal_##suffix);                                                \
  std::size_t highway_find(const T* elements, std::size_t count, T value) {           \
    return HWY_DYNAMIC_DISPATCH(find_##suffix)(elements, count, value);               \
  }                                                                                   \
  std::size_t highway_find_greater(const T* elements, std::size_t count, T value) {   \
    return HWY_DYNAMIC_DISPATCH(find_greater_##suffix)(elements, count, value);       \
  }                                                                                   \
  std::size_t highway_find_not_equal(const T* elements, std::size_t count, T value) { \
    return HWY_DYNAMIC_DISPATCH(find_not_equal_##suffix)(elements, count, value);     \
  }
BENCH_HIGHWAY_DISPATCH(std::uint8_t, u8)
BENCH_HIGHWAY_DISPATCH(std::uint16_t, u16)
BENCH_HIGHWAY_DISPATCH(std::int32_t, i32)
BENCH_HIGHWAY_DISPATCH(std::uint64_t, u64)
BENCH_HIGHWAY_DISPATCH(float, f32)
BENCH_HIGHWAY_DISPATCH(double, f64)
#undef BENCH_HIGHWAY_DISPATCH

HWY_EXPORT(target_name);
const char* highway_target() { return HWY_DYNAMIC_DISPATCH(target_name)(); }

void limit_highway_to(std::string_view instruction_set) {
#if HWY_ARCH_X86
  // Highway numbers its x86 targets from the widest down: disabling every
  // bit below a target leaves it as the widest.
  if (instruction_set == "AVX2") {
    hwy::DisableTargets(HWY_AVX2 - 1);
  } else if (instruction_set == "SSE2") {
    hwy::DisableTargets(HWY_SSSE3 - 1);
  }
#else
  static_cast<void>(instruction_set);
#endif
}

}  // namespace bench
#endif
