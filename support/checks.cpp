// SPDX-License-Identifier: MIT
#include "support/checks.hpp"

#include <array>

#include "seq_search/errors.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

namespace {

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view check_text(check_kind kind) {
  return kind == check_kind::range ? "range check failed" : "index check failed";
}

// The decimal image of `line`, written at the end of `digits`.  By hand
// rather than with std::to_chars, whose tables would be defined in the
// library under the standard library's names.
std::string_view decimal_image(std::uint_least32_t line, std::array<char, 16>& digits) {
  std::size_t start = digits.size();
  do {
    digits[--start] = static_cast<char>('0' + line % 10);
    line /= 10;
  } while (line != 0);
  return {digits.data() + start, digits.size() - start};
}

}  // namespace

bounded_text check_message(std::string_view file_name, std::uint_least32_t line, check_kind kind) {
  bounded_text message{base_name(file_name)};

  std::array<char, 16> digits{};
  const std::string_view line_image = decimal_image(line, digits);
  if (1 + line_image.size() <= message.room()) {
    message.append(":");
    message.append(line_image);
  }

  if (message.size() <= bounded_text::max_length - 2) {
    message.append(" ");
    message.append(check_text(kind));
  }
  return message;
}

void raise_check_failure(check_kind kind, const char* file_name, std::uint_least32_t line) {
  throw constraint_error(check_message(file_name, line, kind).view());
}

}  // namespace detail
}  // namespace v1
}  // namespace seq_search
