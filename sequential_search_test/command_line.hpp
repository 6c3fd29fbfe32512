// SPDX-License-Identifier: MIT
#pragma once

// The program's command line.  With no argument it runs the dialogue;
// --help and --version answer and exit, as neighbouring commands do; any
// other argument is refused before anything is read or written on
// standard output.

#include <cstdio>
#include <string_view>

enum class command_line_request { dialogue, help, version, refused };

struct command_line_reading {
  command_line_request request;
  std::string_view refused_argument;  // the argument not understood, when refused
};

[[nodiscard]] command_line_reading read_command_line(int argument_count,
                                                     const char* const* arguments);

// Answers a request other than the dialogue: the usage text or the
// version on `output` (status 0, or 1 when it cannot be written), or the
// refusal on `errors` (status 2).
[[nodiscard]] int answer_command_line(const command_line_reading& reading, std::FILE* output,
                                      std::FILE* errors);
