// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// Streams to stand in for the process's standard files in tests.

enum class input_kind { regular_file, pipe };

// A stream that reads `text` back, from a temporary regular file or from a
// pipe whose writing end is already closed.  The text must fit in the pipe.
inline std::FILE* input_stream(std::string_view text, input_kind kind) {
  if (kind == input_kind::regular_file) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
      throw std::runtime_error("cannot write temporary file");
    }
    std::rewind(file);
    return file;
  }
  int ends[2];
  if (::pipe(ends) != 0 ||
      ::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot fill pipe");
  }
  ::close(ends[1]);
  return ::fdopen(ends[0], "r");
}

// Everything written so far to a stream opened by std::tmpfile.
inline std::string contents(std::FILE* file) {
  std::fflush(file);
  const long end = std::ftell(file);
  std::rewind(file);
  std::string text(static_cast<std::size_t>(end), '\0');
  const std::size_t read = std::fread(text.data(), 1, text.size(), file);
  text.resize(read);
  std::fseek(file, 0, SEEK_END);
  return text;
}
