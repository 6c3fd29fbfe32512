// SPDX-License-Identifier: MIT
#include "seq_search/errors.hpp"

#include <algorithm>

namespace seq_search::inline v1 {

// Keeps the message inside the exception object, cut to max_message_length, so that making an
// error allocates nothing and can be noexcept. Only the pointer to full_name is kept, so the name
// must outlive every copy, as constraint_error's literal does.
error::error(const char* full_name, std::string_view message) noexcept
    : full_name_(full_name), length_(std::min(message.size(), max_message_length)) {
  std::copy_n(message.begin(), length_, message_);
  // At full length the terminator lands at index max_message_length, so message_ needs one
  // character more.
  message_[length_] = '\0';
}

error::error(const error& other) noexcept = default;
error& error::operator=(const error& other) noexcept = default;
error::~error() = default;

const char* error::what() const noexcept { return message_; }

const char* error::full_name() const noexcept { return full_name_; }

std::string_view error::message() const noexcept { return {message_, length_}; }

constraint_error::constraint_error(std::string_view message) noexcept
    : error("CONSTRAINT_ERROR", message) {}
constraint_error::constraint_error(const constraint_error& other) noexcept = default;
constraint_error& constraint_error::operator=(const constraint_error& other) noexcept = default;
constraint_error::~constraint_error() = default;

}  // namespace seq_search::inline v1
