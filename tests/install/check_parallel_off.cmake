# SPDX-License-Identifier: MIT
# Where OpenMP is missing (CMAKE_DISABLE_FIND_PACKAGE_OpenMP plays it):
# - at the top level, the library and the program configure and build
#   without the parallel search, say so in one status line, and a call of
#   each parallel overload is refused at compile time, saying why;
# - asked for explicitly (-DSEQ_SEARCH_PARALLEL=ON), the configure stops
#   with a message that says what to do;
# - taken in by a parent project, the library configures and builds and
#   the parent's consumer runs.
#   -D SOURCE_DIR, TESTS_DIR, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(no_openmp -DCMAKE_DISABLE_FIND_PACKAGE_OpenMP=ON -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${nested_configure_args})
set(status_line "seq_search: no OpenMP found, so no parallel search")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build ${no_openmp}
  -DSEQ_SEARCH_BUILD_TESTS=OFF -DSEQ_SEARCH_WARNINGS_AS_ERRORS=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "[^\n]*${status_line}[^\n]*" lines "${output}")
list(LENGTH lines count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "configuring without OpenMP (${result}), not one status line:\n${output}")
endif()
run(build ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel)
file(READ ${WORK_DIR}/build/include/seq_search/config.hpp config)
if(NOT config MATCHES "#define SEQ_SEARCH_PARALLEL 0")
  message(FATAL_ERROR "config.hpp does not say the build has no parallel search:\n${config}")
endif()

# Each parallel overload, called alone, is refused with the message.
set(calls
  "seq_search::sequential_search(seq_search::parallel, {elements, 1, 2}, 7)"
  "seq_search::find(seq_search::parallel, elements, 7)"
  "seq_search::find_last(seq_search::parallel, elements, 7)"
  "seq_search::count(seq_search::parallel, elements, 7)"
  "seq_search::find_if(seq_search::parallel, elements, seq_search::less_than{7})"
  "seq_search::find_if_not(seq_search::parallel, elements, seq_search::less_than{7})")
foreach(call IN LISTS calls)
  file(WRITE ${WORK_DIR}/calls_parallel.cpp
    "#include \"seq_search/seq_search.hpp\"\n"
    "int main() {\n"
    "  const int elements[] = {4, 7};\n"
    "  return static_cast<int>(${call});\n"
    "}\n")
  execute_process(COMMAND ${CXX_COMPILER} -std=c++20 -fsyntax-only
    -I${SOURCE_DIR}/include -I${WORK_DIR}/build/include ${WORK_DIR}/calls_parallel.cpp
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0 OR NOT output MATCHES "built without the parallel search")
    message(FATAL_ERROR "the parallel search's absence was not reported for ${call} (${result}):\n"
      "${output}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/required ${no_openmp}
  -DSEQ_SEARCH_PARALLEL=ON -DSEQ_SEARCH_BUILD_TESTS=OFF
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "SEQ_SEARCH_PARALLEL=ON, but no OpenMP was found")
  message(FATAL_ERROR "a required parallel search without OpenMP was not refused (${result}):\n"
    "${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${TESTS_DIR}/parent -B ${WORK_DIR}/parent ${no_openmp}
  -DSEQ_SEARCH_VIA=subdirectory -DSEQ_SEARCH_SOURCE_DIR=${SOURCE_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "${status_line}")
  message(FATAL_ERROR "a parent without OpenMP (${result}):\n${output}")
endif()
run(build_parent ${CMAKE_COMMAND} --build ${WORK_DIR}/parent --parallel --target consumer)
run_built(run_parent ${WORK_DIR}/parent/consumer)
