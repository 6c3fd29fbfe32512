// SPDX-License-Identifier: MIT
#pragma once

// Runs the built program as a separate process, the way a script or a
// person at a terminal does, and collects what it wrote.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console_files.hpp"

inline constexpr const char* program_path = SEQUENTIAL_SEARCH_TEST_PATH;

struct run_result {
  std::string output;
  std::string report;  // standard error
  int status = -1;     // exit status; -1 when killed by a signal or timed out
};

// Waits for `child`, killing it after `limit`; its exit status, or -1.
inline int wait_for(pid_t child, std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int wait_status = 0;
  while (::waitpid(child, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &wait_status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// The command that runs the program with the given arguments:
// PROGRAM_WRAPPER, when set, is put in front of it, split at blanks (such
// as "valgrind --error-exitcode=99").
class program_command {
 public:
  explicit program_command(const std::vector<std::string>& program_arguments = {}) {
    if (const char* wrapper = std::getenv("PROGRAM_WRAPPER")) {
      std::string_view rest = wrapper;
      while (!rest.empty()) {
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        if (blank > 0) {
          words_.emplace_back(rest.substr(0, blank));
        }
        rest.remove_prefix(std::min(blank + 1, rest.size()));
      }
    }
    words_.emplace_back(program_path);
    words_.insert(words_.end(), program_arguments.begin(), program_arguments.end());
    for (std::string& word : words_) {
      arguments_.push_back(word.data());
    }
    arguments_.push_back(nullptr);
  }

  [[nodiscard]] const char* file() const { return arguments_.front(); }
  [[nodiscard]] char* const* arguments() const { return arguments_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> arguments_;
};

// Starts the program with the given descriptors as its standard streams.
inline pid_t spawn_program(int input_fd, int output_fd, int error_fd,
                           const std::vector<std::string>& arguments = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, error_fd, STDERR_FILENO);
  const program_command command(arguments);
  pid_t child = 0;
  const int failed =
      posix_spawnp(&child, command.file(), &actions, nullptr, command.arguments(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    throw std::runtime_error("cannot start the program");
  }
  return child;
}

// Runs the program to its end on an input stream and, unless another is
// given, a temporary file as standard output.
inline run_result run_program(std::FILE* input, std::FILE* output = nullptr,
                              const std::vector<std::string>& arguments = {}) {
  std::FILE* captured = output != nullptr ? output : std::tmpfile();
  std::FILE* report = std::tmpfile();
  const pid_t child = spawn_program(fileno(input), fileno(captured), fileno(report), arguments);
  run_result result;
  result.status = wait_for(child);
  if (output == nullptr) {
    result.output = contents(captured);
    std::fclose(captured);
  }
  result.report = contents(report);
  std::fclose(report);
  return result;
}

inline run_result run_program(std::string_view input, input_kind kind) {
  std::FILE* stream = input_stream(input, kind);
  run_result result = run_program(stream);
  std::fclose(stream);
  return result;
}

// The program on a terminal or on pipes, driven one answer at a time.
class interactive_run {
 public:
  enum class connection { terminal, pipes };

  explicit interactive_run(connection kind) {
    if (kind == connection::terminal) {
      const program_command command;
      child_ = ::forkpty(&to_program_, nullptr, nullptr, nullptr);
      if (child_ == 0) {
        ::execvp(command.file(), command.arguments());
        ::_exit(127);
      }
      from_program_ = to_program_;
    } else {
      int input[2];
      int output[2];
      if (::pipe(input) != 0 || ::pipe(output) != 0) {
        throw std::runtime_error("cannot make pipes");
      }
      const int no_report = ::open("/dev/null", O_WRONLY);
      child_ = spawn_program(input[0], output[1], no_report);
      ::close(no_report);
      ::close(input[0]);
      ::close(output[1]);
      to_program_ = input[1];
      from_program_ = output[0];
    }
    if (child_ < 0) {
      throw std::runtime_error("cannot start the program");
    }
  }

  interactive_run(const interactive_run&) = delete;
  interactive_run& operator=(const interactive_run&) = delete;

  ~interactive_run() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    ::close(from_program_);
    if (to_program_ != from_program_) {
      ::close(to_program_);
    }
  }

  // True once everything written so far ends with `text`, within a few
  // seconds: a prompt must be visible before its answer is typed.
  bool wait_until_shown(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::string_view(transcript_).ends_with(text)) {
      if (std::chrono::steady_clock::now() > deadline || !read_some(100)) {
        return false;
      }
    }
    return true;
  }

  void type(std::string_view answer) {
    if (::write(to_program_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) {
      throw std::runtime_error("cannot write to the program");
    }
  }

  // Reads to the end of output and waits for the exit status.
  int finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline && read_some(100)) {
    }
    const int status = wait_for(child_);
    child_ = -1;
    return status;
  }

  [[nodiscard]] const std::string& transcript() const { return transcript_; }

 private:
  // Reads what is there within timeout_ms; false at end of output.
  bool read_some(int timeout_ms) {
    pollfd ready{from_program_, POLLIN, 0};
    if (::poll(&ready, 1, timeout_ms) <= 0) {
      return true;  // nothing yet
    }
    char buffer[256];
    const ssize_t count = ::read(from_program_, buffer, sizeof buffer);
    if (count <= 0) {
      return false;  // end of output (a terminal reports EIO)
    }
    transcript_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  pid_t child_ = -1;
  int to_program_ = -1;
  int from_program_ = -1;
  std::string transcript_;
};
