#pragma once

#include <exception>
#include <string_view>

#include "support/bounded_text.hpp"

namespace support {

// The common base of the program's error kinds: a full name, reported by
// the termination report, and a message of at most 200 characters, returned
// by what().  Copying never allocates and never throws.
class error : public std::exception {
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
class constraint_error : public error {
 public:
  explicit constraint_error(std::string_view message) noexcept
      : error("CONSTRAINT_ERROR", message) {}
};

// Text read as a number is malformed or out of range.
class data_error : public error {
 public:
  explicit data_error(std::string_view message) noexcept : error("TEXT_IO.DATA_ERROR", message) {}
};

// Input ended during a read.
class end_error : public error {
 public:
  explicit end_error(std::string_view message) noexcept : error("TEXT_IO.END_ERROR", message) {}
};

// The underlying stream reported a failure.
class device_error : public error {
 public:
  explicit device_error(std::string_view message) noexcept
      : error("TEXT_IO.DEVICE_ERROR", message) {}
};

}  // namespace support
