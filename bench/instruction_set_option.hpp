// SPDX-License-Identifier: MIT
#pragma once

// --instruction_set=NAME on a benchmark's command line: the library and
// Highway kept to that set, so that a run times a processor's lower level.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "highway_find.hpp"
#include "seq_search/seq_search.hpp"

namespace bench {

// Takes --instruction_set=NAME out of the arguments and limits the
// library and Highway to that set; false, with a message naming
// `program`, when the name is unknown.
inline bool limit_to_requested_set(const char* program, int& argc, char** argv) {
  constexpr std::string_view option = "--instruction_set=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(option)) {
      continue;
    }
    const std::string_view name = argument.substr(option.size());
    try {
      seq_search::limit_instruction_set(name);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: %s\n", program, error.what());
      return false;
    }
    limit_highway_to(name);
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    return true;
  }
  return true;
}

}  // namespace bench
