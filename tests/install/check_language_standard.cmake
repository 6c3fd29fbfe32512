# SPDX-License-Identifier: MIT
# Each installed header, included alone under C++17, stops the compile
# with exactly one error, which names C++20.
#   -D STAGE, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB headers RELATIVE ${STAGE}/include ${STAGE}/include/seq_search/*.hpp)
if(NOT headers)
  message(FATAL_ERROR "no headers under ${STAGE}/include/seq_search")
endif()
foreach(header IN LISTS headers)
  file(WRITE ${WORK_DIR}/includes.cpp "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX_COMPILER} -std=c++17 -fsyntax-only -I${STAGE}/include
    ${WORK_DIR}/includes.cpp RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCHALL "[^\n]*: error:[^\n]*" errors "${output}")
  list(LENGTH errors count)
  if(result EQUAL 0 OR NOT count EQUAL 1 OR NOT errors MATCHES "C\\+\\+20")
    message(FATAL_ERROR "${header} under C++17 (${result}), not one error naming C++20:\n${output}")
  endif()
endforeach()
