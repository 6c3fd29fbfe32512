// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string_view>

#include "seq_search/bounded_text.hpp"
#include "seq_search/export.hpp"

namespace seq_search {

// The common base of the errors the library and the programs built on it
// raise: a full name, reported by a termination report, and a message of
// at most 200 characters, returned by what().  Copying never allocates and
// never throws.  Exported, so that an error raised inside a shared library
// is caught by its type outside.
class SEQ_SEARCH_EXPORT error : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }
  [[nodiscard]] const char* full_name() const noexcept { return full_name_; }
  [[nodiscard]] std::string_view message() const noexcept { return message_.view(); }

 protected:
  error(const char* full_name, std::string_view message) noexcept
      : full_name_(full_name), message_(message) {}

 private:
  const char* full_name_;
  bounded_text message_;
};

// A failed range or index check; what() names the check, as in
// "seq_search.cpp:46 range check failed".
class SEQ_SEARCH_EXPORT constraint_error : public error {
 public:
  explicit constraint_error(std::string_view message) noexcept
      : error("CONSTRAINT_ERROR", message) {}
};

}  // namespace seq_search
