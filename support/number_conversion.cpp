// SPDX-License-Identifier: MIT
#include "support/number_conversion.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "support/errors.hpp"
#include "support/number_characters.hpp"

namespace support {

namespace {

constexpr std::string_view conversion_failed =
    "text_io number conversion: not a valid integer in range";
constexpr std::string_view text_after_number = "text_io number field: text left after the number";

// Magnitudes saturate here: anything this large is out of range whatever
// the sign, and value * 16 + 15 still fits comfortably in 64 bits.
constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
// Exponents saturate much higher (value * 10 + 9 still fits): scale()
// never steps through an exponent, it stops once the value saturates.
constexpr std::uint64_t exponent_saturated = std::uint64_t{1} << 59;
constexpr std::uint64_t largest_positive = 2147483647;
constexpr std::uint64_t largest_negative = 2147483648;

// Reading position in the field; peeking past the end gives -1.
struct cursor {
  std::string_view text;
  std::size_t position = 0;

  [[nodiscard]] int peek(std::size_t ahead = 0) const {
    const std::size_t at = position + ahead;
    return at < text.size() ? static_cast<unsigned char>(text[at]) : -1;
  }
  [[nodiscard]] bool at_end() const { return position == text.size(); }
  void advance() { ++position; }
};

[[noreturn]] void fail_conversion() { throw data_error(conversion_failed); }

// Digits of `set`, each below `base`, with an underscore allowed only
// between two digits, their value saturated at `limit`.  The caller has
// seen that the first one is a digit.
std::uint64_t scan_numeral(cursor& at, unsigned base, digit_set set,
                           std::uint64_t limit = saturated) {
  std::uint64_t value = 0;
  while (const std::optional<unsigned> digit = digit_value(at.peek(), set)) {
    if (*digit >= base) {
      fail_conversion();
    }
    value = std::min(value * base + *digit, limit);
    at.advance();
    if (at.peek() == '_') {
      if (!digit_value(at.peek(1), set)) {
        fail_conversion();
      }
      at.advance();
    }
  }
  return value;
}

// A based part starts only where a mark is followed by an extended digit;
// otherwise the mark is text after the number.
bool based_part_follows(const cursor& at) {
  return is_base_mark(at.peek()) && is_extended_digit(at.peek(1));
}

// Likewise an exponent starts only with 'E' or 'e', an optional '+', and a
// digit: a '-' or nothing after the mark leaves it as text after the number.
bool exponent_follows(const cursor& at) {
  if (!is_exponent_mark(at.peek())) {
    return false;
  }
  return is_digit(at.peek(1)) || (at.peek(1) == '+' && is_digit(at.peek(2)));
}

// Replaces `value` by the based numeral; returns the base.
unsigned scan_based_part(cursor& at, std::uint64_t& value) {
  if (value < 2 || value > 16) {
    fail_conversion();
  }
  const auto base = static_cast<unsigned>(value);
  const int mark = at.peek();
  at.advance();
  value = scan_numeral(at, base, digit_set::extended);
  if (at.peek() != mark) {
    fail_conversion();
  }
  at.advance();
  return base;
}

std::uint64_t scan_exponent(cursor& at) {
  at.advance();
  if (at.peek() == '+') {
    at.advance();
  }
  return scan_numeral(at, 10, digit_set::decimal, exponent_saturated);
}

// value * base ** exponent, saturated; stops as soon as it saturates, so
// any exponent costs at most 33 steps.
std::uint64_t scale(std::uint64_t value, unsigned base, std::uint64_t exponent) {
  for (; exponent > 0 && value != 0 && value < saturated; --exponent) {
    value = std::min(value * base, saturated);
  }
  return value;
}

}  // namespace

std::int32_t convert_number(std::string_view field) {
  cursor at{field};

  bool negative = false;
  if (is_sign(at.peek())) {
    negative = at.peek() == '-';
    at.advance();
  }
  if (!is_digit(at.peek())) {
    fail_conversion();  // empty, or a sign alone
  }

  std::uint64_t value = scan_numeral(at, 10, digit_set::decimal);
  unsigned base = 10;
  if (based_part_follows(at)) {
    base = scan_based_part(at, value);
  }
  if (exponent_follows(at)) {
    value = scale(value, base, scan_exponent(at));
  }

  if (value > (negative ? largest_negative : largest_positive)) {
    fail_conversion();
  }
  if (!at.at_end()) {
    throw data_error(text_after_number);
  }
  const auto magnitude = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace support
