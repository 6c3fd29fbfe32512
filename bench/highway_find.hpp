// SPDX-License-Identifier: MIT
#pragma once

// Highway's Find, compiled for every instruction set Highway targets and
// chosen for this processor at run time, as a library user would call it:
// the offset of the first element equal to `value`, or `count`.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bench {

std::size_t highway_find(const std::uint8_t* elements, std::size_t count, std::uint8_t value);
std::size_t highway_find(const std::uint16_t* elements, std::size_t count, std::uint16_t value);
std::size_t highway_find(const std::int32_t* elements, std::size_t count, std::int32_t value);
std::size_t highway_find(const std::uint64_t* elements, std::size_t count, std::uint64_t value);
std::size_t highway_find(const float* elements, std::size_t count, float value);

// The instruction set Highway chose here.
const char* highway_target();

// Keeps Highway to vectors no wider than the named set's ("AVX2": 32
// bytes; "SSE2": 16 bytes, with SSSE3, the narrowest Highway has on
// x86-64).  Other names change nothing.
void limit_highway_to(std::string_view instruction_set);

}  // namespace bench
