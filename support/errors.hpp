// SPDX-License-Identifier: MIT
#pragma once

// The console layer's error kinds, beside the library's constraint_error
// and on the same base, so that the termination report treats all alike.

#include <string_view>

#include "seq_search/errors.hpp"

namespace support {

// Text read as a number is malformed or out of range.
class data_error : public seq_search::error {
 public:
  explicit data_error(std::string_view message) noexcept : error("TEXT_IO.DATA_ERROR", message) {}
};

// Input ended during a read.
class end_error : public seq_search::error {
 public:
  explicit end_error(std::string_view message) noexcept : error("TEXT_IO.END_ERROR", message) {}
};

// The underlying stream reported a failure.
class device_error : public seq_search::error {
 public:
  explicit device_error(std::string_view message) noexcept
      : error("TEXT_IO.DEVICE_ERROR", message) {}
};

}  // namespace support
