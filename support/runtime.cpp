// SPDX-License-Identifier: MIT
#include "support/runtime.hpp"

#include <cstdlib>
#include <string_view>

#include "support/bounded_text.hpp"
#include "support/errors.hpp"
#include "support/text_io.hpp"

namespace support {

namespace {

command_line recorded_command_line;
bool shutdown_done = true;  // nothing to shut down before a start-up

struct error_description {
  std::string_view full_name;
  seq_search::detail::bounded_text message;
};

// Anything thrown that is not one of the program's error kinds is still
// reported, under a name of its own.
constexpr std::string_view unexpected_name = "UNEXPECTED_EXCEPTION";

error_description describe(const std::exception_ptr& error) {
  if (!error) {  // nothing to rethrow: reported like any unknown error
    return {unexpected_name, seq_search::detail::bounded_text{}};
  }
  try {
    std::rethrow_exception(error);
  } catch (const seq_search::error& known) {
    return {known.full_name(), seq_search::detail::bounded_text{known.message()}};
  } catch (const std::exception& other) {
    return {unexpected_name, seq_search::detail::bounded_text{other.what()}};
  } catch (...) {
    return {unexpected_name, seq_search::detail::bounded_text{}};
  }
}

void write_report_text(std::FILE* report, std::string_view text) {
  for (const char c : text) {
    if (c != '\r') {
      (void)std::fputc(static_cast<unsigned char>(c), report);
    }
  }
}

}  // namespace

const command_line& program_command_line() { return recorded_command_line; }

void start_up(const command_line& line, std::FILE* input, std::FILE* output, std::FILE* error) {
  recorded_command_line = line;
  text_io::open_standard_files(input, output, error);
  shutdown_done = false;
}

void shut_down() {
  if (shutdown_done) {
    return;
  }
  shutdown_done = true;
  text_io::close_standard_files();
}

void report_termination(const std::exception_ptr& error, std::FILE* report) noexcept {
  try {
    shut_down();
  } catch (...) {  // a failed line end must not keep the report from being written
  }
  const error_description description = describe(error);
  write_report_text(report, "\nraised ");
  write_report_text(report, description.full_name);
  if (description.message.size() != 0) {
    write_report_text(report, " : ");
    write_report_text(report, description.message.view());
  }
  write_report_text(report, "\n");
}

void last_chance_handler(const std::exception_ptr& error) noexcept {
  report_termination(error, stderr);
  std::exit(EXIT_FAILURE);
}

int run_program(const command_line& line, void (*main_procedure)()) {
  start_up(line, stdin, stdout, stderr);
  try {
    main_procedure();
    shut_down();
  } catch (...) {
    last_chance_handler(std::current_exception());
  }
  return EXIT_SUCCESS;
}

}  // namespace support
