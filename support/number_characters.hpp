// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace support {

// The characters of the number syntax, shared by the collecting and the
// converting stage of number reading.

enum class digit_set { decimal, extended };  // 0-9, or 0-9 A-F a-f

// The value of c as a digit of `set`, if it is one.
constexpr std::optional<unsigned> digit_value(int c, digit_set set) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned>(c - '0');
  }
  if (set == digit_set::extended) {
    if (c >= 'A' && c <= 'F') {
      return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
      return static_cast<unsigned>(c - 'a' + 10);
    }
  }
  return std::nullopt;
}

constexpr bool is_digit(int c) { return digit_value(c, digit_set::decimal).has_value(); }
constexpr bool is_extended_digit(int c) { return digit_value(c, digit_set::extended).has_value(); }
constexpr bool is_base_mark(int c) { return c == '#' || c == ':'; }
constexpr bool is_exponent_mark(int c) { return c == 'E' || c == 'e'; }
constexpr bool is_sign(int c) { return c == '+' || c == '-'; }

}  // namespace support
