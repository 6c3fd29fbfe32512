# SPDX-License-Identifier: MIT
# Configured with -DSEQ_SEARCH_PARALLEL=OFF (a platform without OpenMP),
# the library and the program build without OpenMP, and a call of the
# parallel search is refused at compile time, saying why.
#   -D SOURCE_DIR, TESTS_DIR, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${nested_configure_args} -DSEQ_SEARCH_PARALLEL=OFF
  -DSEQ_SEARCH_BUILD_TESTS=OFF -DSEQ_SEARCH_WARNINGS_AS_ERRORS=ON)
run(build ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel)
file(READ ${WORK_DIR}/build/include/seq_search/config.hpp config)
if(NOT config MATCHES "#define SEQ_SEARCH_PARALLEL 0")
  message(FATAL_ERROR "config.hpp does not say the build has no parallel search:\n${config}")
endif()

file(WRITE ${WORK_DIR}/calls_parallel.cpp
  "#include \"seq_search/seq_search.hpp\"\n"
  "int main() {\n"
  "  const int elements[] = {4, 7};\n"
  "  return seq_search::sequential_search(seq_search::parallel, {elements, 1, 2}, 7);\n"
  "}\n")
execute_process(COMMAND ${CXX_COMPILER} -std=c++20 -fsyntax-only
  -I${SOURCE_DIR}/include -I${WORK_DIR}/build/include ${WORK_DIR}/calls_parallel.cpp
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "built without the parallel search")
  message(FATAL_ERROR "the parallel search's absence was not reported (${result}):\n${output}")
endif()
