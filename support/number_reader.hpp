// SPDX-License-Identifier: MIT
#pragma once

// Reading characters and integers from a character source, one character
// at a time with at most one pushed back.  The stages are plain templates
// over the source, so that they run alike on a stdio stream and on a
// string in the tests.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/errors.hpp"
#include "support/number_characters.hpp"
#include "support/number_conversion.hpp"

namespace support {

inline constexpr int end_of_input = -1;

// next() returns the next character as 0 .. 255, or end_of_input (which is
// never pushed back, so the end is met again by every later read);
// push_back(c) makes c the next character; is_regular_file() tells whether
// page marks are passed over like line ends.
template <typename Source>
concept char_source = requires(Source& source, const Source& view, char c) {
  { source.next() } -> std::same_as<int>;
  source.push_back(c);
  { view.is_regular_file() } -> std::same_as<bool>;
};

inline constexpr char line_end = '\n';
inline constexpr char page_mark = '\f';

constexpr bool is_blank(int c) { return c == ' ' || c == '\t'; }

// The characters of one number, at most 255 of them.  A longer number is
// still taken whole, so that what stays in the input does not depend on
// its length, but only its first 255 characters are kept and it is marked
// overlong: converting what is kept would give another value.
struct number_field {
  static constexpr std::size_t capacity = 255;

  std::array<char, capacity> chars{};
  std::size_t length = 0;
  bool overlong = false;

  void take(int c) {
    if (length < capacity) {
      chars[length++] = static_cast<char>(c);
    } else {
      overlong = true;
    }
  }
  [[nodiscard]] std::string_view view() const { return {chars.data(), length}; }
};

// The next character, passing over line ends (and page marks from a
// regular file); blanks are returned like any other character.
template <char_source Source>
char read_character(Source& source) {
  for (;;) {
    const int c = source.next();
    if (c == end_of_input) {
      throw end_error("text_io get: end of input");
    }
    if (c != line_end && !(c == page_mark && source.is_regular_file())) {
      return static_cast<char>(c);
    }
  }
}

namespace number_reading {

template <char_source Source>
void give_back(Source& source, int c) {
  if (c != end_of_input) {
    source.push_back(static_cast<char>(c));
  }
}

// Passes over blanks, line ends and page marks; end of input raises end_error.
template <char_source Source>
void skip_to_number(Source& source) {
  char c = read_character(source);
  while (is_blank(c)) {
    c = read_character(source);
  }
  source.push_back(c);
}

// Takes c and what follows while each is a digit (by `is_digit_of_set`) or
// an underscore right after one; returns the first character not taken.
template <char_source Source, typename DigitTest>
int take_digits(Source& source, number_field& field, int c, DigitTest is_digit_of_set) {
  bool after_digit = false;
  while (is_digit_of_set(c) || (c == '_' && after_digit)) {
    after_digit = c != '_';
    field.take(c);
    c = source.next();
  }
  return c;
}

// Takes the longest run of characters that fits the shape of a number:
// sign, digits, then only after a digit a based part and an exponent.  The
// first character that does not fit is pushed back.
template <char_source Source>
number_field collect_number(Source& source) {
  number_field field;
  int c = source.next();
  if (is_sign(c)) {
    field.take(c);
    c = source.next();
  }
  if (!is_digit(c)) {
    give_back(source, c);
    return field;
  }
  c = take_digits(source, field, c, is_digit);

  if (is_base_mark(c)) {
    const int mark = c;
    field.take(c);
    c = take_digits(source, field, source.next(), is_extended_digit);
    if (c == mark) {
      field.take(c);
      c = source.next();
    }
  }

  if (is_exponent_mark(c)) {
    field.take(c);
    c = source.next();
    if (is_sign(c)) {
      field.take(c);
      c = source.next();
    }
    c = take_digits(source, field, c, is_digit);
  }

  give_back(source, c);
  return field;
}

}  // namespace number_reading

// Skip, collect, convert.  The collected characters are consumed whatever
// the outcome; data_error for a malformed, overlong or out-of-range number.
template <char_source Source>
std::int32_t read_integer(Source& source) {
  number_reading::skip_to_number(source);
  const number_field field = number_reading::collect_number(source);
  if (field.overlong) {
    throw data_error("text_io number field: number longer than 255 characters");
  }
  return convert_number(field.view());
}

}  // namespace support
