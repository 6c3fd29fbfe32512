# SPDX-License-Identifier: MIT
# Builds the consumer program against an installed library and runs it, the
# way a client would: MODE=cmake (find_package) or pkg-config (nothing but
# `c++ -std=STANDARD consumer.cpp $(pkg-config PKG_CONFIG_OPTIONS --cflags
# --libs seq_search)`, where PKG_CONFIG_OPTIONS may be --static; a standard
# after C++20 is checked to be the one compiled).  STAGE is the install
# prefix, a staged install or an unpacked package's /usr.
#   -D MODE, TESTS_DIR, STAGE, WORK_DIR, CXX_COMPILER, [STANDARD, PKG_CONFIG_OPTIONS]
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

require_program(compiler_path ${CXX_COMPILER})
set(CXX_COMPILER ${compiler_path})
# A cross build's toolchain file names the compiler itself.
if(TOOLCHAIN)
  # ... and looks for packages under the target's root only: the stage is one.
  set(compiler_args ${nested_configure_args} -DCMAKE_FIND_ROOT_PATH=${STAGE})
else()
  set(compiler_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The library's directory, plain or multiarch (lib/x86_64-linux-gnu).
file(GLOB_RECURSE libraries ${STAGE}/lib*/libseq_search.*)
if(NOT libraries)
  message(FATAL_ERROR "no libseq_search under ${STAGE}")
endif()
list(GET libraries 0 library)
get_filename_component(library_dir ${library} DIRECTORY)

if(MODE STREQUAL "cmake")
  run(configure ${CMAKE_COMMAND} -S ${TESTS_DIR}/consumer -B ${WORK_DIR}
    -DCMAKE_PREFIX_PATH=${STAGE} ${compiler_args})
  run(build ${CMAKE_COMMAND} --build ${WORK_DIR})
elseif(MODE STREQUAL "pkg-config")
  require_program(PKG_CONFIG pkg-config)
  set(ENV{PKG_CONFIG_PATH} ${library_dir}/pkgconfig)
  if(NOT STANDARD)
    set(STANDARD c++20)
  endif()
  set(expect_standard)
  if(NOT STANDARD STREQUAL "c++20")
    set(expect_standard -DSEQ_SEARCH_EXPECT_AFTER_CXX20)
  endif()
  execute_process(COMMAND ${PKG_CONFIG} ${PKG_CONFIG_OPTIONS} --cflags --libs seq_search
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know seq_search")
  endif()
  if(flags MATCHES "-std=")
    message(FATAL_ERROR "pkg-config sets a language standard: ${flags}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(compile ${CXX_COMPILER} -std=${STANDARD} ${expect_standard} ${TESTS_DIR}/consumer/consumer.cpp
    ${flags} -o ${WORK_DIR}/consumer)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
set(ENV{LD_LIBRARY_PATH} ${library_dir})
run_built(run ${WORK_DIR}/consumer)
