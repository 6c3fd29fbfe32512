# SPDX-License-Identifier: MIT
# A host program whose files are built for different processors: one with
# -mavx2 and the rest without, linked with the installed static library,
# at -O0 and at -O2.  Neither object may define a weak copy of header code
# under seq_search:: that the other also defines (the linker would keep
# one for both), and the program must run on a processor without AVX2
# (qemu's Nehalem).
#   -D STAGE, SOURCES (tests/target_flags), WORK_DIR, CXX_COMPILER, NM
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

require_program(compiler ${CXX_COMPILER})
require_program(qemu qemu-x86_64)
require_tool(NM nm)
file(GLOB_RECURSE library ${STAGE}/lib*/libseq_search.a)
if(NOT library)
  message(FATAL_ERROR "no libseq_search.a under ${STAGE}")
endif()

# The weak functions an object defines under seq_search::, demangled.
function(weak_header_code variable object)
  execute_process(COMMAND ${NM} -C --defined-only ${object} OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]* W [^\n]*seq_search::[^\n]*" weak "${listing}")
  list(TRANSFORM weak REPLACE "^[0-9a-f]* W " "")
  set(${variable} ${weak} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(level -O0 -O2)
  set(dir ${WORK_DIR}/${level})
  file(MAKE_DIRECTORY ${dir})
  set(compile ${compiler} -std=c++20 ${level} -I${STAGE}/include -c)
  run(compile_baseline ${compile} -DSEARCH=search_baseline ${SOURCES}/search.cpp
    -o ${dir}/baseline.o)
  run(compile_wide ${compile} -mavx2 -DSEARCH=search_wide ${SOURCES}/search.cpp -o ${dir}/wide.o)
  run(compile_main ${compile} ${SOURCES}/main.cpp -o ${dir}/main.o)

  weak_header_code(baseline_weak ${dir}/baseline.o)
  weak_header_code(wide_weak ${dir}/wide.o)
  set(shared)
  foreach(symbol IN LISTS baseline_weak)
    if(symbol IN_LIST wide_weak)
      list(APPEND shared "${symbol}")
    endif()
  endforeach()
  if(shared)
    list(JOIN shared "\n  " listed)
    message(FATAL_ERROR "at ${level}, both objects define:\n  ${listed}")
  endif()
  # Unoptimised, the copy whose address is taken is there, in each
  # object's own namespace.
  if(level STREQUAL "-O0" AND
     (NOT baseline_weak MATCHES "target_x86_sse2::sequential_search" OR
      NOT wide_weak MATCHES "target_x86_sse2_[a-z0-9_]*avx2[a-z0-9_]*::sequential_search"))
    message(FATAL_ERROR "at ${level}, no copy of sequential_search in its target namespace:\n"
      "  ${baseline_weak}\n  ${wide_weak}")
  endif()

  run(link ${compiler} ${dir}/main.o ${dir}/baseline.o ${dir}/wide.o ${library}
    -o ${dir}/host)
  run(run_on_nehalem ${qemu} -cpu Nehalem ${dir}/host)
endforeach()
