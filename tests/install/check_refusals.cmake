# SPDX-License-Identifier: MIT
# What the headers refuse at compile time, each with a message that says
# what to do: find_if with a callable of the caller's own, and a
# floating-point value too narrow for a list's integers; and a std::byte
# list searched for a number, which C++ does not compare with a std::byte.
#   -D STAGE, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(cases
  "find_if_other_callable|seq_search::find_if(list, std::identity{})|std::ranges::find_if"
  "find_if_not_less|seq_search::find_if_not(list, std::less<int>{})|std::ranges::find_if"
  "narrow_value|seq_search::find_if(wide, seq_search::less_than{1.5})|too narrow"
  "narrow_find_last|seq_search::find_last(wide, 1.5)|too narrow"
  "byte_and_number|seq_search::count(bytes, 1)|error")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 call)
  list(GET parts 2 expected)
  file(WRITE ${WORK_DIR}/${name}.cpp
    "#include <cstddef>\n#include <cstdint>\n#include <functional>\n#include <vector>\n"
    "#include \"seq_search/seq_search.hpp\"\n"
    "int main() {\n"
    "  const std::vector<int> list{1, 2, 3};\n"
    "  const std::vector<std::int64_t> wide{1, 2, 3};\n"
    "  const std::vector<std::byte> bytes{std::byte{1}};\n"
    "  return static_cast<int>(${call});\n}\n")
  execute_process(COMMAND ${CXX_COMPILER} -std=c++20 -fsyntax-only -I${STAGE}/include
    ${WORK_DIR}/${name}.cpp RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0 OR NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${name}: not refused with \"${expected}\" (${result}):\n${output}")
  endif()
endforeach()
