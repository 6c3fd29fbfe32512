// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <cstddef>
#include <exception>
#include <string_view>

#include "seq_search/export.hpp"

namespace seq_search::inline v1 {

// The common base of the errors the library and the programs built on it
// raise: a full name, reported by a termination report, and a message of
// at most max_message_length characters, returned by what().  Copying
// never allocates and never throws.  Every member, copying included, is
// defined in the library and exported: an error raised inside a shared
// library is caught by its type outside, and no code of it is compiled
// into the programs that use it.
class SEQ_SEARCH_EXPORT error : public std::exception {
 public:
  // Longer messages are cut to this many characters.
  static constexpr std::size_t max_message_length = 200;

  error(const error& other) noexcept;
  error& operator=(const error& other) noexcept;
  ~error() override;

  [[nodiscard]] const char* what() const noexcept override;
  [[nodiscard]] const char* full_name() const noexcept;
  [[nodiscard]] std::string_view message() const noexcept;

 protected:
  error(const char* full_name, std::string_view message) noexcept;

 private:
  const char* full_name_;
  std::size_t length_;
  char message_[max_message_length + 1] = {};  // NUL-terminated
};

// A failed range or index check; what() names the check, as in
// "seq_search.cpp:46 range check failed".
class SEQ_SEARCH_EXPORT constraint_error : public error {
 public:
  explicit constraint_error(std::string_view message) noexcept;
  constraint_error(const constraint_error& other) noexcept;
  constraint_error& operator=(const constraint_error& other) noexcept;
  ~constraint_error() override;
};

}  // namespace seq_search::inline v1

#endif  // C++20
