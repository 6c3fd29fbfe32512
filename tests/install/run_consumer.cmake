# SPDX-License-Identifier: MIT
# Builds the consumer program against an installed library and runs it, the
# way a client would: MODE=cmake (find_package) or pkg-config (nothing but
# `c++ $(pkg-config --cflags --libs seq_search)`).  STAGE is the install
# prefix, a staged install or an unpacked package's /usr.
#   -D MODE, TESTS_DIR, STAGE, WORK_DIR, CXX_COMPILER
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
  # A static library is linked with what it needs itself (OpenMP's
  # runtime): pkg-config's --static.
  file(GLOB_RECURSE shared_library ${STAGE}/lib*/libseq_search.so)
  if(NOT shared_library)
    set(static --static)
  endif()
  execute_process(COMMAND ${PKG_CONFIG} ${static} --cflags --libs seq_search
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know seq_search")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(compile ${CXX_COMPILER} ${TESTS_DIR}/consumer/consumer.cpp ${flags} -o ${WORK_DIR}/consumer)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
set(ENV{LD_LIBRARY_PATH} ${library_dir})
run_built(run ${WORK_DIR}/consumer)
