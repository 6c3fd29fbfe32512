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

std::size_t find_u8(const std::uint8_t* e, std::size_t n, std::uint8_t v) {
  return find_lanes(e, n, v);
}
std::size_t find_u16(const std::uint16_t* e, std::size_t n, std::uint16_t v) {
  return find_lanes(e, n, v);
}
std::size_t find_i32(const std::int32_t* e, std::size_t n, std::int32_t v) {
  return find_lanes(e, n, v);
}
std::size_t find_u64(const std::uint64_t* e, std::size_t n, std::uint64_t v) {
  return find_lanes(e, n, v);
}
std::size_t find_f32(const float* e, std::size_t n, float v) { return find_lanes(e, n, v); }
const char* target_name() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace bench
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace bench {

HWY_EXPORT(find_u8);
HWY_EXPORT(find_u16);
HWY_EXPORT(find_i32);
HWY_EXPORT(find_u64);
HWY_EXPORT(find_f32);
HWY_EXPORT(target_name);

std::size_t highway_find(const std::uint8_t* elements, std::size_t count, std::uint8_t value) {
  return HWY_DYNAMIC_DISPATCH(find_u8)(elements, count, value);
}
std::size_t highway_find(const std::uint16_t* elements, std::size_t count, std::uint16_t value) {
  return HWY_DYNAMIC_DISPATCH(find_u16)(elements, count, value);
}
std::size_t highway_find(const std::int32_t* elements, std::size_t count, std::int32_t value) {
  return HWY_DYNAMIC_DISPATCH(find_i32)(elements, count, value);
}
std::size_t highway_find(const std::uint64_t* elements, std::size_t count, std::uint64_t value) {
  return HWY_DYNAMIC_DISPATCH(find_u64)(elements, count, value);
}
std::size_t highway_find(const float* elements, std::size_t count, float value) {
  return HWY_DYNAMIC_DISPATCH(find_f32)(elements, count, value);
}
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
