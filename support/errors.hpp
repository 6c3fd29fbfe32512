// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string_view>

// Installed with the search library, under seq_search/support/: the
// sibling header is named relative to this one so that it is found there
// as well as in the source tree.
#include "bounded_text.hpp"
#include "seq_search/export.hpp"

namespace support {

// The common base of the program's error kinds: a full name, reported by
// the termination report, and a message of at most 200 characters, returned
// by what().  Copying never allocates and never throws.  Exported, so that
// an error raised inside a shared library is caught by its type outside.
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

// A failed range or index check.
class SEQ_SEARCH_EXPORT constraint_error : public error {
 public:
  explicit constraint_error(std::string_view message) noexcept
      : error("CONSTRAINT_ERROR", message) {}
};

// Text read as a number is malformed or out of range.
class SEQ_SEARCH_EXPORT data_error : public error {
 public:
  explicit data_error(std::string_view message) noexcept : error("TEXT_IO.DATA_ERROR", message) {}
};

// Input ended during a read.
class SEQ_SEARCH_EXPORT end_error : public error {
 public:
  explicit end_error(std::string_view message) noexcept : error("TEXT_IO.END_ERROR", message) {}
};

// The underlying stream reported a failure.
class SEQ_SEARCH_EXPORT device_error : public error {
 public:
  explicit device_error(std::string_view message) noexcept
      : error("TEXT_IO.DEVICE_ERROR", message) {}
};

}  // namespace support
