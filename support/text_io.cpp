// SPDX-License-Identifier: MIT
#include "support/text_io.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "support/checks.hpp"
#include "support/errors.hpp"
#include "support/number_reader.hpp"

namespace text_io {

namespace {

// These three records are the module's shared state: the put and get calls reach them through
// output_if_open and input_if_open, which refuse until open_standard_files has filled them in.
// Output then goes through write and write_line_ends, which pass bytes to send and keep col and
// line in step.
input_file input;
output_file output;
output_file error_output;

// Only a stream whose descriptor can be examined and is a regular file.
bool is_regular_file(std::FILE* stream) {
  const int descriptor = fileno(stream);
  struct stat status {};
  // The descriptor is tested first, so fstat is not asked about a negative one; a failure of
  // either counts as not regular.
  return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

output_file open_output(std::FILE* stream) { return {stream, is_regular_file(stream), true}; }

// Passes text to the stream, raising device_error if any of it fails.
// fwrite's count alone cannot tell: glibc reports a failed write to an
// unbuffered stream as complete, so the stream's error flag is consulted,
// cleared first so that only this write is judged.
void send(std::FILE* stream, std::string_view text) {
  std::clearerr(stream);
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stream);
  if (written != text.size() || std::ferror(stream) != 0) {
    throw support::device_error("text_io put: output stream failed");
  }
}

void write(output_file& file, std::string_view text) {
  if (text.empty()) {
    return;
  }
  send(file.stream, text);
  // Advanced only after send returns, so a failed write leaves col alone. It counts bytes: a line
  // end inside text adds one column and does not change line.
  file.col += static_cast<count>(text.size());
}

void write_line_ends(output_file& file, count spacing) {
  for (count i = 0; i < spacing; ++i) {
    // Sent one at a time, so if the third of five fails, line has grown by exactly two.
    send(file.stream, {&support::line_end, 1});
    file.col = 1;
    ++file.line;
  }
}

void close(output_file& file) {
  if (!file.open) {
    return;
  }
  // Cleared before the line end is tried: if that raises, the file is already closed and a second
  // close does nothing.
  file.open = false;
  if (file.col != 1) {
    write_line_ends(file, 1);
  }
}

// The standard files, refused before start-up and after shutdown rather
// than used through a missing or finished stream.
constexpr std::string_view put_not_open = "text_io put: file not open";

output_file& output_if_open(std::string_view not_open_message) {
  if (!output.open) {
    throw support::device_error(not_open_message);
  }
  return output;
}

input_file& input_if_open() {
  if (!input.open) {
    throw support::device_error("text_io get: file not open");
  }
  return input;
}

// Standard input as a character source for the number reader.
struct input_source {
  input_file& file;

  int next() {
    const int c = std::getc(file.stream);
    // getc returns EOF for both end of input and failure; only the error flag tells them apart.
    if (c == EOF && std::ferror(file.stream) != 0) {
      throw support::device_error("text_io get: input stream failed");
    }
    return c == EOF ? support::end_of_input : c;
  }

  void push_back(char c) {
    // Without the cast, a signed char of -1 would equal EOF, which ungetc refuses.
    if (std::ungetc(static_cast<unsigned char>(c), file.stream) == EOF) {
      throw support::device_error("text_io get: push-back failed");
    }
  }

  [[nodiscard]] bool is_regular_file() const { return file.regular_file; }
};

}  // namespace

void open_standard_files(std::FILE* input_stream, std::FILE* output_stream,
                         std::FILE* error_stream) {
  error_output = open_output(error_stream);
  input = {input_stream, is_regular_file(input_stream), true};
  output = open_output(output_stream);
  // Unbuffered, so a failed write shows in send's own check, not at some later flush.
  std::setvbuf(output_stream, nullptr, _IONBF, 0);
  std::setvbuf(error_stream, nullptr, _IONBF, 0);
}

void close_standard_files() {
  close(error_output);
  close(output);
  input.open = false;
}

input_file& standard_input() { return input; }
output_file& standard_output() { return output; }
output_file& standard_error() { return error_output; }

void put(std::string_view item) { write(output_if_open(put_not_open), item); }

void put(char item) { write(output_if_open(put_not_open), {&item, 1}); }

void put_line(std::string_view item) {
  output_file& file = output_if_open("text_io put_line: file not open");
  write(file, item);
  write_line_ends(file, 1);
}

void new_line(positive_count spacing) {
  output_file& file = output_if_open("text_io new_line: file not open");
  spacing = support::range_check(spacing, support::positive_range);
  write_line_ends(file, spacing);
}

integer_text integer_image(std::int32_t item, field width) {
  // Checked before the cast, since a negative width would become a huge size_t and padding would
  // overrun chars.
  const auto padded_width =
      static_cast<std::size_t>(support::range_check(width, {0, integer_text::max_width}));

  std::array<char, 11> digits{};
  const auto converted = std::to_chars(digits.data(), digits.data() + digits.size(), item);
  const std::string_view image{digits.data(), converted.ptr};

  integer_text text;
  // Compared first because the subtraction is unsigned. For -42, width 6 gives padding 3 and
  // length 6; width 2 gives padding 0 and length 3.
  const std::size_t padding = image.size() < padded_width ? padded_width - image.size() : 0;
  std::fill_n(text.chars.begin(), padding, ' ');
  std::copy(image.begin(), image.end(), text.chars.begin() + static_cast<std::ptrdiff_t>(padding));
  text.length = padding + image.size();
  return text;
}

void put(std::int32_t item, field width) {
  output_file& file = output_if_open(put_not_open);
  // The view points into the temporary integer_text, which lives until write returns.
  write(file, integer_image(item, width).view());
}

void get(char& item) {
  input_source source{input_if_open()};
  item = support::read_character(source);
}

void get(std::int32_t& item) {
  input_source source{input_if_open()};
  // Assigned only once the read has returned, so an exception leaves item untouched.
  item = support::read_integer(source);
}

}  // namespace text_io
