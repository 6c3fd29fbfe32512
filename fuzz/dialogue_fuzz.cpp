// SPDX-License-Identifier: MIT
// The whole dialogue, in process, on arbitrary standard input.  It must
// always end: with status 0 and no report, or with status 1 and one
// well-formed report; standard output always ends with a line end.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "in_process_run.hpp"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// An in-memory regular file (memfd) holding `text`, open for reading and
// writing.  Output goes to these too: memory streams cannot be unbuffered.
std::FILE* memory_file(std::string_view text) {
  const int descriptor = memfd_create("console", 0);
  require(descriptor >= 0);
  require(write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
  require(lseek(descriptor, 0, SEEK_SET) == 0);
  return fdopen(descriptor, "w+");
}

std::string everything_in(std::FILE* file) {
  std::string text;
  require(std::fflush(file) == 0);
  std::rewind(file);
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    text += static_cast<char>(c);
  }
  return text;
}

// A regular file or, to exercise the other rules, a plain memory stream.
std::FILE* input_over(std::string_view text, bool regular_file) {
  if (regular_file) {
    return memory_file(text);
  }
  // fmemopen reads from the buffer but never writes to it in mode "r".
  return text.empty() ? std::fopen("/dev/null", "r")
                      : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

// "\nraised NAME\n" or "\nraised NAME : message\n", NAME upper case,
// underscores and dots.
bool is_one_report(std::string_view report) {
  constexpr std::string_view start = "\nraised ";
  if (!report.starts_with(start) || !report.ends_with('\n')) {
    return false;
  }
  const std::string_view line = report.substr(start.size(), report.size() - start.size() - 1);
  if (line.find('\n') != std::string_view::npos) {
    return false;
  }
  const std::string_view name = line.substr(0, line.find(" : "));
  if (name.empty()) {
    return false;
  }
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || c == '_' || c == '.')) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::FILE* input = input_over(text, (data[0] & 1U) != 0);
  std::FILE* output = memory_file({});
  std::FILE* report = memory_file({});
  require(input != nullptr && output != nullptr && report != nullptr);

  const int status = run_in_process(input, output, report);
  const std::string written = everything_in(output);
  const std::string reported = everything_in(report);
  std::fclose(input);
  std::fclose(output);
  std::fclose(report);

  require(written.ends_with('\n'));
  require(status == 0 ? reported.empty() : is_one_report(reported));
  return 0;
}
