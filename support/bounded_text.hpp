// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "seq_search/errors.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

// A text of at most error::max_message_length characters in fixed
// storage, so that building and carrying an error message never
// allocates.  Appending stops silently at the limit.
class bounded_text {
 public:
  static constexpr std::size_t max_length = error::max_message_length;

  constexpr bounded_text() = default;
  constexpr explicit bounded_text(std::string_view text) { append(text); }

  constexpr void append(std::string_view text) {
    const std::size_t taken = std::min(text.size(), room());
    std::copy_n(text.begin(), taken, chars_.begin() + static_cast<std::ptrdiff_t>(length_));
    length_ += taken;
    chars_[length_] = '\0';
  }

  [[nodiscard]] constexpr std::size_t size() const { return length_; }
  [[nodiscard]] constexpr std::size_t room() const { return max_length - length_; }
  [[nodiscard]] constexpr std::string_view view() const { return {chars_.data(), length_}; }
  [[nodiscard]] constexpr const char* c_str() const { return chars_.data(); }

 private:
  std::array<char, max_length + 1> chars_{};  // and a terminating NUL
  std::size_t length_ = 0;
};

}  // namespace detail
}  // namespace v1
}  // namespace seq_search
