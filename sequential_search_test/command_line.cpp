// SPDX-License-Identifier: MIT
#include "sequential_search_test/command_line.hpp"

#include <cstdlib>

namespace {

// Turns the raw arguments into a request and carries out the requests that need no dialogue.
// read_command_line only classifies and writes nothing; answer_command_line then sends the
// matching text through write_all and returns the exit status. A refused argument travels between
// the two as a view into the caller's argument strings, so those must outlive the reading.
constexpr std::string_view usage =
    "Usage: sequential_search_test [--help | --version]\n"
    "Asks how many integers a list has (0 to 10), reads them, asks for a value\n"
    "and writes the position of its first occurrence in the list, counting\n"
    "from 1, or that it is not in the list.\n"
    "\n"
    "The answers are read from standard input, so a script can give them:\n"
    "  printf '3\\n4\\n7\\n9\\n7\\n' | sequential_search_test\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and the licence, and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the dialogue ran to its end\n"
    "  1  an error ended it, and a report was written to standard error\n"
    "  2  the command line was not understood\n"
    "\n"
    "The number forms, the messages and the reports: man sequential_search_test\n"
    "(in a source tree: man -l sequential_search_test/sequential_search_test.1)\n";

constexpr std::string_view version = "sequential_search_test (seq_search) " SEQ_SEARCH_VERSION
                                     "\n"
                                     "Copyright (c) 2026 the seq_search authors\n"
                                     "License: MIT\n";

// Writes the whole text; false when the stream reports a failure.
bool write_all(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The flush runs even after a short write, and its result counts too: a buffered stream can
  // accept every byte and report a full disk only here.
  return std::fflush(stream) == 0 && written;
}

}  // namespace

command_line_reading read_command_line(int argument_count, const char* const* arguments) {
  // A count of 0, without even a program name, also lands here, so arguments[1] is read only when
  // it exists.
  if (argument_count <= 1) {
    return {command_line_request::dialogue, {}};
  }
  const std::string_view first = arguments[1];
  const bool option = first == "--help" || first == "--version";
  if (option && argument_count == 2) {
    return {first == "--help" ? command_line_request::help : command_line_request::version, {}};
  }
  // For `--help extra` the option itself is known, so `extra` is named; for `foo --help` it is
  // `foo`. An option gets this far only with a count of 3 or more, so arguments[2] exists.
  return {command_line_request::refused, option ? arguments[2] : first};
}

int answer_command_line(const command_line_reading& reading, std::FILE* output, std::FILE* errors) {
  switch (reading.request) {
    case command_line_request::help:
    case command_line_request::version:
      if (write_all(output, reading.request == command_line_request::help ? usage : version)) {
        return EXIT_SUCCESS;
      }
      (void)write_all(errors, "sequential_search_test: cannot write to standard output\n");
      return EXIT_FAILURE;
    case command_line_request::refused:
    case command_line_request::dialogue:
      break;
  }
  (void)write_all(errors, "sequential_search_test: unrecognized argument '");
  (void)write_all(errors, reading.refused_argument);
  (void)write_all(errors, "'\nTry 'sequential_search_test --help'.\n");
  return 2;
}
