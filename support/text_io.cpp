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

input_file input;
output_file output;
output_file error_output;

// Only a stream whose descriptor can be examined and is a regular file.
bool is_regular_file(std::FILE* stream) {
  const int descriptor = fileno(stream);
  struct stat status {};
  return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

output_file open_output(std::FILE* stream) {
  return {stream, is_regular_file(stream), true};
}

void write(output_file& file, std::string_view text) {
  if (text.empty()) {
    return;
  }
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), file.stream);
  file.col += static_cast<count>(written);
  if (written != text.size()) {
    throw support::device_error("text_io put: output stream failed");
  }
}

void write_line_ends(output_file& file, count spacing) {
  for (count i = 0; i < spacing; ++i) {
    if (std::fputc(support::line_end, file.stream) == EOF) {
      throw support::device_error("text_io new_line: output stream failed");
    }
    file.col = 1;
    ++file.line;
  }
}

void close(output_file& file) {
  if (!file.open) {
    return;
  }
  file.open = false;
  if (file.col != 1) {
    write_line_ends(file, 1);
  }
}

// Standard input as a character source for the number reader.
struct input_source {
  input_file& file;

  int next() {
    const int c = std::getc(file.stream);
    if (c == EOF && std::ferror(file.stream) != 0) {
      throw support::device_error("text_io get: input stream failed");
    }
    return c == EOF ? support::end_of_input : c;
  }

  void push_back(char c) {
    if (std::ungetc(static_cast<unsigned char>(c), file.stream) == EOF) {
      throw support::device_error("text_io get: push-back failed");
    }
  }

  [[nodiscard]] bool is_regular_file() const { return file.regular_file; }
};

}  // namespace

void open_standard_files(std::FILE* input_stream, std::FILE* output_stream, std::FILE* error_stream) {
  error_output = open_output(error_stream);
  input = {input_stream, is_regular_file(input_stream), true};
  output = open_output(output_stream);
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

void put(std::string_view item) { write(output, item); }

void put(char item) { write(output, {&item, 1}); }

void put_line(std::string_view item) {
  write(output, item);
  write_line_ends(output, 1);
}

void new_line(positive_count spacing) {
  spacing = support::range_check(spacing, support::positive_range);
  write_line_ends(output, spacing);
}

void put(std::int32_t item, field width) {
  constexpr std::size_t max_width = 255;
  width = support::range_check(width, {0, max_width});

  std::array<char, 16> digits{};
  const auto converted = std::to_chars(digits.data(), digits.data() + digits.size(), item);
  const std::string_view image{digits.data(), converted.ptr};

  // Blanks in front bring the text to the width; a longer image is whole.
  std::array<char, max_width + 16> text{};
  const std::size_t padding = image.size() < static_cast<std::size_t>(width)
                                  ? static_cast<std::size_t>(width) - image.size()
                                  : 0;
  std::fill_n(text.begin(), padding, ' ');
  std::copy(image.begin(), image.end(), text.begin() + static_cast<std::ptrdiff_t>(padding));
  write(output, {text.data(), padding + image.size()});
}

void get(char& item) {
  input_source source{input};
  item = support::read_character(source);
}

void get(std::int32_t& item) {
  input_source source{input};
  item = support::read_integer(source);
}

}  // namespace text_io
