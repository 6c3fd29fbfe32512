# SPDX-License-Identifier: MIT
# A host program whose files are built for different processors, linked
# with the installed static library, at -O0 and at -O2: one file with
# -mavx2 beside one for the baseline, and one with -mavx beside one with
# -msse4.2 (the two differ in AVX alone), each calling every question of
# the header, find_if with every predicate, and each predicate on its own.
# Of the weak functions two objects of a pair both define, none
# may come from the header: only those that the same lists define without
# the library (a control object) may be shared, since the linker keeps one
# copy for both.  And the program must run on a processor without AVX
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

# The weak functions an object defines, demangled.
function(weak_functions variable object)
  execute_process(COMMAND ${NM} -C --defined-only ${object} OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]* W [^\n]*" weak "${listing}")
  list(TRANSFORM weak REPLACE "^[0-9a-f]* W " "")
  set(${variable} ${weak} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(level -O0 -O2)
  set(dir ${WORK_DIR}/${level})
  file(MAKE_DIRECTORY ${dir})
  set(compile ${compiler} -std=c++20 ${level} -I${STAGE}/include -I${SOURCES} -c)
  foreach(copy "baseline|" "avx2|-mavx2" "sse42|-msse4.2" "avx|-msse4.2 -mavx"
      "avx512|-mavx512f -mavx512bw")
    string(REPLACE "|" ";" copy "${copy}")
    list(GET copy 0 name)
    list(GET copy 1 flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    run(compile_${name} ${compile} ${flags} -DSEARCH=search_${name} ${SOURCES}/search.cpp
      -o ${dir}/${name}.o)
    weak_functions(weak_${name} ${dir}/${name}.o)
  endforeach()
  run(compile_control ${compile} -DCONTROL -DSEARCH=search_control ${SOURCES}/search.cpp
    -o ${dir}/control.o)
  weak_functions(weak_control ${dir}/control.o)
  run(compile_main ${compile} ${SOURCES}/main.cpp -o ${dir}/main.o)

  foreach(pair "baseline|avx2" "sse42|avx" "baseline|avx512")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 narrow)
    list(GET pair 1 wide)
    set(shared)
    foreach(symbol IN LISTS weak_${narrow})
      # clang's own helper for a noexcept function's landing pad has one
      # body for every target: a call of std::terminate.
      if(symbol IN_LIST weak_${wide} AND NOT symbol IN_LIST weak_control AND
         NOT symbol STREQUAL "__clang_call_terminate")
        list(APPEND shared "${symbol}")
      endif()
    endforeach()
    if(shared)
      list(JOIN shared "\n  " listed)
      message(FATAL_ERROR "at ${level}, the ${narrow} and ${wide} objects both define:\n  ${listed}")
    endif()
  endforeach()
  # Unoptimised, the copy whose address is taken is there, in each
  # object's own namespace.
  if(level STREQUAL "-O0" AND
     (NOT weak_baseline MATCHES "target_x86_sse2::sequential_search" OR
      NOT weak_avx2 MATCHES "target_x86_avx2[a-z0-9_]*::sequential_search" OR
      NOT weak_avx MATCHES "target_x86_avx(_[a-z0-9_]*)?::sequential_search"))
    message(FATAL_ERROR "at ${level}, no copy of sequential_search in its target namespace:\n"
      "  ${weak_baseline}\n  ${weak_avx2}\n  ${weak_avx}")
  endif()

  # Each wide object first, so that a shared copy would be taken from it.
  run(link ${compiler} ${dir}/main.o ${dir}/avx512.o ${dir}/avx2.o ${dir}/avx.o ${dir}/baseline.o
    ${dir}/sse42.o ${library} -o ${dir}/host)
  run(run_on_nehalem ${qemu} -cpu Nehalem ${dir}/host)
  # And here, where each copy this processor runs is asked too.
  run(run_here ${dir}/host)
endforeach()
