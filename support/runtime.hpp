// SPDX-License-Identifier: MIT
#pragma once

// The program's life around its main procedure: start-up, the once-only
// shutdown, and the termination report for an error that nothing handled.

#include <cstdio>
#include <exception>

namespace support {

// What start-up records for the run-time; the dialogue uses none of it.
struct command_line {
  int argument_count = 0;
  char** arguments = nullptr;
  char** environment = nullptr;
};

[[nodiscard]] const command_line& program_command_line();

// Records the command line and sets up text_io's standard files over the
// given streams (output and error become unbuffered).
void start_up(const command_line& line, std::FILE* input, std::FILE* output, std::FILE* error);

// Closes text_io's standard files, ending an unfinished output line.  Runs
// once after each start-up; later calls do nothing.
void shut_down();

// Shuts down, then writes to `report`, character by character and without
// carriage returns: a line end, "raised ", the error's full name, " : " and
// its message when there is one, and a line end.  An empty `error` is
// reported like any error that is not one of the program's kinds.  Never
// throws: a shutdown that fails (standard output is broken) still leaves
// the report written.
void report_termination(const std::exception_ptr& error, std::FILE* report) noexcept;

// report_termination onto the process's standard error, then exit status 1.
[[noreturn]] void last_chance_handler(const std::exception_ptr& error) noexcept;

// The program entry: start-up over the process's standard streams, the main
// procedure, shutdown and status 0; an error that leaves the main procedure
// goes to last_chance_handler instead.
int run_program(const command_line& line, void (*main_procedure)());

}  // namespace support
