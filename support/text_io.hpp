// SPDX-License-Identifier: MIT
#pragma once

// The console layer: text, characters and integers written to standard
// output, characters and integers read from standard input, with exact
// rules for what a read takes and what it leaves.
//
// Errors: data_error (malformed number), end_error (input ended during a
// read), device_error (the stream failed, or the file is not open: before
// open_standard_files or after close_standard_files), constraint_error (an
// argument out of its range).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace text_io {

using count = std::int64_t;
using field = std::int32_t;           // widths, 0 .. 255
using positive_count = std::int32_t;  // 1 .. 2147483647

struct output_file {
  std::FILE* stream = nullptr;
  bool regular_file = false;
  bool open = false;
  count col = 1;   // column of the next character
  count line = 1;  // line ends written by put_line and new_line, plus 1
};

struct input_file {
  std::FILE* stream = nullptr;
  bool regular_file = false;
  bool open = false;
};

// Sets up the three standard files over the given streams, noting whether
// each is a regular file, and makes output and error unbuffered.  Call it
// before the streams have been used; until then, and again after
// close_standard_files, every put, put_line, new_line and get raises
// device_error and touches no stream.
void open_standard_files(std::FILE* input, std::FILE* output, std::FILE* error);

// Closes standard error, then output, then input; an output file whose
// line is unfinished gets one line end first.  The streams themselves stay
// open.  Raises device_error when that line end cannot be written.
void close_standard_files();

[[nodiscard]] input_file& standard_input();
[[nodiscard]] output_file& standard_output();
[[nodiscard]] output_file& standard_error();

// The text that put writes for an integer: the decimal image ('-' before
// the digits of a negative value, no leading zeros), after as many blanks
// as bring it to `width` characters.  A longer image is whole.
struct integer_text {
  static constexpr std::size_t max_width = 255;

  std::array<char, max_width + 11> chars{};  // 11: "-2147483648"
  std::size_t length = 0;

  [[nodiscard]] std::string_view view() const { return {chars.data(), length}; }
};

// Raises constraint_error when width is outside 0 .. 255.
[[nodiscard]] integer_text integer_image(std::int32_t item, field width);

// Standard output.
void put(std::string_view item);
void put(char item);
void put_line(std::string_view item);
void new_line(positive_count spacing = 1);  // spacing below 1 raises constraint_error
void put(std::int32_t item, field width);

// Standard input.  A read that fails leaves `item` as it was.
void get(char& item);
void get(std::int32_t& item);

}  // namespace text_io
