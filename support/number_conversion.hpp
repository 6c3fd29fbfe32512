// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace support {

// Converts the text of one collected number field to its value:
//
//   [sign] numeral [base_mark extended_numeral same_mark] [exponent]
//
// where a numeral is digits with single underscores between them, the base
// lies in 2 .. 16 and bounds every extended digit, the exponent is 'E' or
// 'e', an optional '+', and a numeral, and the value (the numeral times the
// base, 10 for a decimal numeral, raised to the exponent) lies within the
// 32-bit range.  Zero ignores its exponent.
//
// Raises data_error with one message when the conversion itself fails, and
// with another when a valid number is followed by more text (16#, 1E, 1E-3).
[[nodiscard]] std::int32_t convert_number(std::string_view field);

}  // namespace support
