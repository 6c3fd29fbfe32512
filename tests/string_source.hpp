// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/number_reader.hpp"

// A character source over a string, with the same single push-back as the
// console: lets the number reader run on plain strings.
struct string_source {
  std::string_view text;
  bool regular_file = false;
  std::size_t position = 0;
  std::optional<char> pushed{};

  int next() {
    if (pushed) {
      const char c = *pushed;
      pushed.reset();
      return static_cast<unsigned char>(c);
    }
    return position < text.size() ? static_cast<unsigned char>(text[position++])
                                  : support::end_of_input;
  }

  void push_back(char c) {
    if (pushed) {
      throw std::logic_error("a second character pushed back before a read");
    }
    pushed = c;
  }

  [[nodiscard]] bool is_regular_file() const { return regular_file; }

  // What the next reads will see.
  [[nodiscard]] std::string remaining() const {
    return (pushed ? std::string(1, *pushed) : std::string()) + std::string(text.substr(position));
  }
};
