// SPDX-License-Identifier: MIT
#include "support/checks.hpp"

#include <array>
#include <charconv>

#include "seq_search/errors.hpp"

namespace support {

namespace {

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view check_text(check_kind kind) {
  return kind == check_kind::range ? "range check failed" : "index check failed";
}

}  // namespace

seq_search::bounded_text check_message(std::string_view file_name, std::uint_least32_t line,
                                       check_kind kind) {
  seq_search::bounded_text message{base_name(file_name)};

  std::array<char, 16> digits{};
  const auto converted = std::to_chars(digits.data(), digits.data() + digits.size(), line);
  const std::string_view line_image{digits.data(), converted.ptr};
  if (1 + line_image.size() <= message.room()) {
    message.append(":");
    message.append(line_image);
  }

  if (message.size() <= seq_search::max_message_length - 2) {
    message.append(" ");
    message.append(check_text(kind));
  }
  return message;
}

void raise_check_failure(check_kind kind, const char* file_name, std::uint_least32_t line) {
  throw seq_search::constraint_error(check_message(file_name, line, kind).view());
}

std::int32_t index_check_failed(const char* file_name, std::uint_least32_t line) {
  raise_check_failure(check_kind::index, file_name, line);
}

}  // namespace support
