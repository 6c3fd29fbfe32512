# SPDX-License-Identifier: MIT
# Builds the consumer program against an installed library and runs it, the
# way a client would: MODE=cmake (find_package, with the parallel
# component) or pkg-config (nothing but `c++ -std=STANDARD consumer.cpp
# $(pkg-config PKG_CONFIG_OPTIONS --cflags --libs MODULE)`, where MODULE is
# seq_search or seq_search_parallel and PKG_CONFIG_OPTIONS may be
# --static; a standard after C++20 is checked to be the one compiled).
# STAGE is the install prefix, a staged install or an unpacked package's
# /usr.  Its parallel search must start a team of threads where the
# machine has more than one processor; with CORE_ONLY=ON it runs with the
# shared library alone, without the library of the parallel search's
# threads, and must search on the calling thread alone.  With RPATH=ON the
# consumer finds the shared library by its run path, with no
# LD_LIBRARY_PATH: the library of the threads is then found only beside
# the shared library, as an installed program finds it.
#   -D MODE, TESTS_DIR, STAGE, WORK_DIR, CXX_COMPILER,
#      [STANDARD, PKG_CONFIG_OPTIONS, PKG_CONFIG_MODULE, CORE_ONLY, RPATH]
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
  if(NOT PKG_CONFIG_MODULE)
    set(PKG_CONFIG_MODULE seq_search)
  endif()
  execute_process(COMMAND ${PKG_CONFIG} ${PKG_CONFIG_OPTIONS} --cflags --libs ${PKG_CONFIG_MODULE}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know ${PKG_CONFIG_MODULE}")
  endif()
  if(flags MATCHES "-std=")
    message(FATAL_ERROR "pkg-config sets a language standard: ${flags}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  if(RPATH)
    list(APPEND flags -Wl,-rpath,${library_dir})
  endif()
  run(compile ${CXX_COMPILER} -std=${STANDARD} ${expect_standard} ${TESTS_DIR}/consumer/consumer.cpp
    ${flags} -o ${WORK_DIR}/consumer)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
set(team "a team of threads")
cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
if(processors LESS 2)
  set(team "the calling thread alone")
endif()
if(CORE_ONLY)
  file(GLOB core ${library_dir}/libseq_search.so*)
  if(NOT core)
    message(FATAL_ERROR "no shared libseq_search in ${library_dir}")
  endif()
  set(library_dir ${WORK_DIR}/core_only)
  file(COPY ${core} DESTINATION ${library_dir})
  set(team "the calling thread alone")
endif()
if(RPATH)
  unset(ENV{LD_LIBRARY_PATH})
else()
  set(ENV{LD_LIBRARY_PATH} ${library_dir})
endif()
execute_process(COMMAND ${EMULATOR} ${WORK_DIR}/consumer RESULT_VARIABLE status
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "\nparallel search: ${team}\n")
  message(FATAL_ERROR "the consumer ran with status ${status}, not on ${team}:\n${output}")
endif()
