// SPDX-License-Identifier: MIT
#include "support/text_io.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console_files.hpp"
#include "string_source.hpp"
#include "support/errors.hpp"

namespace {

// text_io's standard files over a given input stream and temporary files
// for output and error.
class console : public testing::Test {
 protected:
  // Each call also gives a fresh temporary output file, so a test that calls this again starts
  // over with empty output.
  void use_input(std::string_view text, input_kind kind = input_kind::pipe) {
    open(input_stream(text, kind), std::tmpfile());
  }

  // Takes ownership of both streams. They are stored before the null checks, so when only one of
  // them opened, the fixture still closes it. A failed ASSERT leaves only this function, not the
  // test that called it.
  void open(std::FILE* input, std::FILE* output) {
    close_streams();
    input_ = input;
    output_ = output;
    ASSERT_NE(input_, nullptr);
    ASSERT_NE(output_, nullptr);
    text_io::open_standard_files(input_, output_, error_);
  }

  std::string output() const { return contents(output_); }

  // The error stream must exist first, because use_input ends in open, which hands error_ to
  // text_io.
  void SetUp() override {
    error_ = std::tmpfile();
    use_input("");
  }
  void TearDown() override {
    close_streams();
    std::fclose(error_);
  }

 private:
  // The error stream is left alone, since every open within a test reuses it. Clearing the
  // pointers lets a second call pass without closing a stream twice.
  void close_streams() {
    for (std::FILE* stream : {input_, output_}) {
      if (stream != nullptr) {
        std::fclose(stream);
      }
    }
    input_ = output_ = nullptr;
  }

  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  std::FILE* error_ = nullptr;
};

std::int32_t get_integer() {
  std::int32_t item = 0;
  text_io::get(item);
  return item;
}

char get_character() {
  char item = 0;
  text_io::get(item);
  return item;
}

TEST_F(console, put_integer_right_aligns_in_the_width) {
  // The width is a minimum: 123 in width 2 keeps its three characters. The sign counts, so
  // -2147483648 takes 11 characters and gets one space in width 12.
  const std::pair<std::int32_t, text_io::field> cases[] = {
      {7, 2}, {10, 2}, {123, 2}, {-5, 2}, {0, 0}, {-2147483648, 12}, {42, 5}};
  for (const auto& [item, width] : cases) {
    text_io::put(item, width);
    text_io::put('|');
  }
  EXPECT_EQ(output(), " 7|10|123|-5|0| -2147483648|   42|");
  EXPECT_THROW(text_io::put(1, 256), seq_search::constraint_error);
  EXPECT_THROW(text_io::put(1, -1), seq_search::constraint_error);
}

TEST_F(console, col_and_line_follow_what_is_written) {
  const text_io::output_file& out = text_io::standard_output();
  text_io::put("abc");
  EXPECT_EQ(out.col, 4);
  text_io::put("x\ny");  // a line feed inside a text is one more column
  EXPECT_EQ(out.col, 7);
  EXPECT_EQ(out.line, 1);
  text_io::put_line("");
  EXPECT_EQ(out.col, 1);
  EXPECT_EQ(out.line, 2);
  text_io::new_line(2);
  EXPECT_EQ(out.line, 4);
  EXPECT_THROW(text_io::new_line(0), seq_search::constraint_error);
  // The text holds four line feeds, yet line went only from 1 to 4, because the feed inside "x\ny"
  // counted as a column. The refused new_line(0) wrote nothing.
  EXPECT_EQ(output(), "abcx\ny\n\n\n");
}

// After put_line the column is back at 1 and closing adds nothing; after "prompt: " it adds one
// line feed, and a second close adds no other. Reading the output afterwards relies on
// close_standard_files leaving the stream itself open, as the fixture closes it.
TEST_F(console, closing_ends_an_unfinished_line_once) {
  text_io::put_line("done");
  text_io::close_standard_files();
  EXPECT_EQ(output(), "done\n");

  use_input("");
  text_io::put("prompt: ");
  text_io::close_standard_files();
  text_io::close_standard_files();
  EXPECT_EQ(output(), "prompt: \n");
}

TEST_F(console, page_marks_are_line_ends_only_in_a_regular_file) {
  use_input("\f42\n\fx", input_kind::regular_file);
  EXPECT_TRUE(text_io::standard_input().regular_file);
  EXPECT_EQ(get_integer(), 42);
  EXPECT_EQ(get_character(), 'x');

  use_input("\f42\n", input_kind::pipe);
  EXPECT_FALSE(text_io::standard_input().regular_file);
  std::int32_t item = 99;
  EXPECT_THROW(text_io::get(item), support::data_error);
  EXPECT_EQ(item, 99);  // a failed read stores nothing
  // The refused form feed was not consumed: it is still the next character, and 42 follows it.
  EXPECT_EQ(get_character(), '\f');
  EXPECT_EQ(get_integer(), 42);
}

TEST_F(console, end_of_input_is_met_again_by_every_later_read) {
  for (const input_kind kind : {input_kind::regular_file, input_kind::pipe}) {
    use_input("42", kind);
    EXPECT_EQ(get_integer(), 42);
    EXPECT_THROW(get_integer(), support::end_error);
    EXPECT_THROW(get_character(), support::end_error);
    EXPECT_THROW(get_integer(), support::end_error);
  }
  // Blanks and line ends alone are skipped, so the reader meets the end of input rather than bad
  // data.
  use_input(" \n ");
  EXPECT_THROW(get_integer(), support::end_error);
  // A lone sign is bad data, but it is consumed, so the next read finds the end of input.
  use_input("-");
  EXPECT_THROW(get_integer(), support::data_error);
  EXPECT_THROW(get_character(), support::end_error);
}

TEST_F(console, output_failures_raise_device_error_but_empty_text_never_fails) {
  // /dev/full opens normally and fails each write for lack of space. The error can show in the put
  // itself only if the character reaches the device during that call instead of waiting in the
  // stream's buffer.
  open(input_stream("", input_kind::pipe), std::fopen("/dev/full", "w"));
  EXPECT_NO_THROW(text_io::put(""));
  EXPECT_THROW(text_io::put("x"), support::device_error);
  EXPECT_THROW(text_io::put('x'), support::device_error);
  EXPECT_THROW(text_io::put(7, 2), support::device_error);
  EXPECT_THROW(text_io::put_line(""), support::device_error);
  EXPECT_THROW(text_io::new_line(2), support::device_error);
}

// A write is judged on its own: an error an earlier operation left on the
// stream (here a read of a stream open for writing only) fails nothing.
TEST_F(console, an_earlier_error_on_the_stream_fails_no_later_write) {
  // mkstemp writes the chosen name over the X's, so this must be a modifiable array.
  char path[] = "/tmp/text_io_test_XXXXXX";
  const int descriptor = mkstemp(path);
  ASSERT_GE(descriptor, 0);
  std::FILE* output = fdopen(descriptor, "w");
  ASSERT_NE(output, nullptr);
  open(input_stream("", input_kind::pipe), output);
  EXPECT_EQ(std::fgetc(output), EOF);
  ASSERT_NE(std::ferror(output), 0);
  EXPECT_NO_THROW(text_io::put("written"));
  EXPECT_NO_THROW(text_io::new_line(1));
  // The file is read back through its path, which shows only what has left the stream's buffer.
  std::fflush(output);
  std::ifstream written(path);
  std::string line;
  std::getline(written, line);
  EXPECT_EQ(line, "written");
  std::remove(path);
}

// Each operation on a file that is not open, and the message it must raise.
struct misuse_case {
  const char* message;
  // A plain function pointer is enough, as the lambdas in the table capture nothing.
  void (*operation)();
};

const misuse_case misuse_cases[] = {
    {"text_io put: file not open", [] { text_io::put("text"); }},
    {"text_io put: file not open", [] { text_io::put('c'); }},
    {"text_io put: file not open", [] { text_io::put(7, 2); }},
    {"text_io put_line: file not open", [] { text_io::put_line("line"); }},
    {"text_io new_line: file not open", [] { text_io::new_line(2); }},
    {"text_io get: file not open", [] { (void)get_character(); }},
    {"text_io get: file not open", [] { (void)get_integer(); }},
};

// Only device_error is caught; an exception of another type escapes and fails the calling test. A
// missing error is recorded without stopping the loop.
void expect_every_operation_refused() {
  for (const misuse_case& c : misuse_cases) {
    try {
      c.operation();
      ADD_FAILURE() << "no error; expected " << c.message;
    } catch (const support::device_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST_F(console, operations_after_close_are_refused_and_write_nothing) {
  // Unread input is waiting, so the refused reads cannot be put down to an end of input.
  use_input("42\n");
  text_io::put("x");
  text_io::close_standard_files();
  expect_every_operation_refused();
  EXPECT_EQ(output(), "x\n");  // only the line end that closing added
}

// A plain TEST, because the fixture's SetUp would open the files.
TEST(console_never_opened, refuses_every_operation_without_touching_a_stream) {
  // The state before any open_standard_files: no streams at all.
  text_io::standard_input() = {};
  text_io::standard_output() = {};
  expect_every_operation_refused();
}

TEST_F(console, input_failures_raise_device_error) {
  // On Linux the directory opens for reading and only the read fails, which must be told apart
  // from an end of input.
  open(std::fopen("/", "r"), std::tmpfile());  // reading a directory fails
  EXPECT_THROW(get_integer(), support::device_error);
  EXPECT_THROW(get_character(), support::device_error);
}

// Values at and near both ends of the range, around zero and powers of two,
// and a fixed sample in between.
std::vector<std::int32_t> round_trip_values() {
  std::vector<std::int32_t> values = {0,
                                      1,
                                      -1,
                                      10,
                                      -10,
                                      255,
                                      256,
                                      std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::max() - 1,
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::min() + 1};
  // Stops at 30, since 2 to the 31st does not fit in 32 signed bits.
  for (int shift = 0; shift < 31; ++shift) {
    const std::int32_t power = std::int32_t{1} << shift;
    values.insert(values.end(), {power, -power, power - 1, -(power - 1)});
  }
  // The fixed seed repeats the same sample on each run with a given standard library.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::int32_t> any_value(std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 2000; ++i) {
    values.push_back(any_value(random));
  }
  return values;
}

std::int32_t read_back(const std::string& image) {
  string_source source{image};
  const std::int32_t value = support::read_integer(source);
  // Nothing may be left over, neither unread text nor a pushed-back character.
  EXPECT_EQ(source.remaining(), "") << image;
  return value;
}

TEST_F(console, decimal_images_written_by_put_read_back_to_the_same_value) {
  for (const std::int32_t value : round_trip_values()) {
    // Empties the output, so that it holds the image of this value alone.
    use_input("");
    text_io::put(value, 0);
    EXPECT_EQ(read_back(output()), value) << output();
  }
}

// "base#digits#" with the digits optionally split by underscores, and an
// exponent taken out of trailing zero digits.
std::string based_image(std::int32_t value, unsigned base, bool underscores, bool exponent) {
  // Widened first, because the magnitude of -2147483648 does not fit in 32 bits.
  std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
  unsigned zeros = 0;
  // Zero is excluded, as it would divide evenly forever. For example, 256 in base 16 loses two
  // zeros and becomes 16#1#E2.
  while (exponent && magnitude != 0 && magnitude % base == 0) {
    magnitude /= base;
    ++zeros;
  }
  std::string digits;
  // Runs at least once, so zero yields the digit "0".
  do {
    const auto digit = static_cast<unsigned>(magnitude % base);
    digits.insert(digits.begin(), "0123456789abcdef"[digit]);
    magnitude /= base;
  } while (magnitude != 0);
  if (base % 2 == 0) {  // both letter cases appear across the bases
    for (char& c : digits) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (underscores) {
    // Goes from the back so that insertions do not shift the places still to come: 123 becomes
    // 12_3, then 1_2_3. A single digit gets no underscore.
    for (std::size_t at = digits.size() - 1; at > 0; --at) {
      digits.insert(at, "_");
    }
  }
  std::string image = (value < 0 ? "-" : "") + std::to_string(base) + "#" + digits + "#";
  if (zeros > 0) {
    image += "E" + std::to_string(zeros);
  }
  return image;
}

// The 2135 values, 15 bases and four spellings make 128100 images.
TEST(based_numbers, read_back_in_every_base) {
  for (const std::int32_t value : round_trip_values()) {
    for (unsigned base = 2; base <= 16; ++base) {
      for (const bool underscores : {false, true}) {
        for (const bool exponent : {false, true}) {
          const std::string image = based_image(value, base, underscores, exponent);
          EXPECT_EQ(read_back(image), value) << image;
        }
      }
    }
  }
}

}  // namespace
