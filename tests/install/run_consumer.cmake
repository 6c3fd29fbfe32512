# SPDX-License-Identifier: MIT
# Builds the consumer program against the library and runs it, the way a
# client would: MODE=cmake (find_package on a staged install), pkg-config
# (nothing but `c++ $(pkg-config --cflags --libs seq_search)`), or
# subdirectory (add_subdirectory of the source tree into a parent project
# that has targets of its own).
#   -D MODE, SOURCE_DIR, TESTS_DIR, STAGE, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

require_program(compiler_path ${CXX_COMPILER})
set(CXX_COMPILER ${compiler_path})

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(MODE STREQUAL "cmake")
  run(configure ${CMAKE_COMMAND} -S ${TESTS_DIR}/consumer -B ${WORK_DIR}
    -DCMAKE_PREFIX_PATH=${STAGE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  run(build ${CMAKE_COMMAND} --build ${WORK_DIR})
elseif(MODE STREQUAL "subdirectory")
  run(configure ${CMAKE_COMMAND} -S ${TESTS_DIR}/parent -B ${WORK_DIR}
    -DSEQ_SEARCH_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  run(build ${CMAKE_COMMAND} --build ${WORK_DIR} --parallel)
elseif(MODE STREQUAL "pkg-config")
  require_program(PKG_CONFIG pkg-config)
  file(GLOB pc_dir ${STAGE}/lib*/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs seq_search
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know seq_search")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(compile ${CXX_COMPILER} ${TESTS_DIR}/consumer/consumer.cpp ${flags} -o ${WORK_DIR}/consumer)
  file(GLOB libraries ${STAGE}/lib*/libseq_search.*)
  list(GET libraries 0 library)
  get_filename_component(library_dir ${library} DIRECTORY)
  set(ENV{LD_LIBRARY_PATH} ${library_dir})
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
run(run ${WORK_DIR}/consumer)
