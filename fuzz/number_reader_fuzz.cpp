// SPDX-License-Identifier: MIT
// The number reader on arbitrary bytes, read the way the dialogue reads
// them: numbers, with a character read after each rejected one.  Every
// outcome must be a value, data_error or end_error; what is left must be a
// suffix of the input; a value must re-read from its decimal image; and
// the outcome of each number must be the one that
// a plain reference reader, written from the number syntax alone, gives
// for the characters the read consumed.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "string_source.hpp"
#include "support/errors.hpp"
#include "support/number_reader.hpp"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// Anything above this is out of range whatever the sign.
constexpr std::uint64_t too_large = std::uint64_t{1} << 32;

// The digits of a numeral with its underscores removed, in `base`; nullopt
// when a digit is not below the base.  Saturates at too_large.
std::optional<std::uint64_t> numeral_value(const std::string& numeral, unsigned base) {
  std::uint64_t value = 0;
  for (const char c : numeral) {
    if (c == '_') {
      continue;
    }
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      digit = static_cast<unsigned>(c - 'A' + 10);
    }
    if (digit >= base) {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > too_large) {
      value = too_large;
    }
  }
  return value;
}

// The value of one number field, or nullopt where the reader must raise
// data_error: longer than 255 characters, not of the form
// [sign] numeral [mark extended_numeral same_mark] [E [+] numeral], a base
// outside 2 .. 16 or a digit not below it, or a value out of range.
std::optional<std::int32_t> reference_value(std::string_view field) {
  if (field.size() > 255) {
    return std::nullopt;
  }
  static const std::regex number{
      "([+-]?)([0-9](?:_?[0-9])*)"
      "(?:([#:])([0-9A-Fa-f](?:_?[0-9A-Fa-f])*)\\3)?"
      "(?:[Ee]\\+?([0-9](?:_?[0-9])*))?"};
  std::match_results<std::string_view::const_iterator> parts;
  if (!std::regex_match(field.begin(), field.end(), parts, number)) {
    return std::nullopt;
  }
  const bool negative = parts.str(1) == "-";
  unsigned base = 10;
  std::optional<std::uint64_t> value = numeral_value(parts.str(2), 10);
  if (parts[3].matched) {
    if (*value < 2 || *value > 16) {
      return std::nullopt;
    }
    base = static_cast<unsigned>(*value);
    value = numeral_value(parts.str(4), base);
    if (!value) {
      return std::nullopt;
    }
  }
  if (parts[5].matched && *value != 0) {
    for (std::uint64_t exponent = *numeral_value(parts.str(5), 10);
         exponent > 0 && *value <= too_large; --exponent) {
      *value *= base;
    }
  }
  const std::int64_t magnitude = static_cast<std::int64_t>(std::min(*value, too_large));
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result < INT32_MIN || result > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(result);
}

void check_re_reads_to_itself(std::int32_t value) {
  char image[16];
  const auto converted = std::to_chars(image, image + sizeof image, value);
  string_source again{std::string_view(image, static_cast<std::size_t>(converted.ptr - image))};
  require(support::read_integer(again) == value);
  require(again.remaining().empty());
}

// What a read took from `before` to leave `after`, without the blanks,
// line ends and page marks skipped in front of the number.
std::string_view number_taken(std::string_view before, std::string_view after, bool regular_file) {
  std::string_view taken = before.substr(0, before.size() - after.size());
  while (!taken.empty() && (support::is_blank(taken.front()) || taken.front() == '\n' ||
                            (taken.front() == '\f' && regular_file))) {
    taken.remove_prefix(1);
  }
  return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte chooses whether page marks count as line ends.
  const bool regular_file = (data[0] & 1U) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  string_source source{text, regular_file};

  for (;;) {
    const std::string before = source.remaining();
    std::optional<std::int32_t> value;
    try {
      value = support::read_integer(source);
    } catch (const support::data_error&) {
    } catch (const support::end_error&) {
      return 0;
    }
    const std::string after = source.remaining();
    require(text.ends_with(after));
    require(value == reference_value(number_taken(before, after, regular_file)));
    if (value) {
      check_re_reads_to_itself(*value);
    } else {
      try {
        (void)support::read_character(source);
      } catch (const support::end_error&) {
        return 0;
      }
    }
  }
}
