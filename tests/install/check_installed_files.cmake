# SPDX-License-Identifier: MIT
# Compares the files under a staged install with the expected list, so that
# a stray or missing file fails; checks that the exported CMake files hold
# no unevaluated generator expression, and, for a shared library, that it
# exports nothing but the public API.
#   -D STAGE, EXPECTED (paths relative to STAGE, separated by '|')
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" EXPECTED "${EXPECTED}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT installed)
list(SORT EXPECTED)
if(NOT installed STREQUAL EXPECTED)
  set(stray ${installed})
  list(REMOVE_ITEM stray ${EXPECTED})
  set(missing ${EXPECTED})
  list(REMOVE_ITEM missing ${installed})
  message(FATAL_ERROR "installed files differ\n  not expected: ${stray}\n  missing: ${missing}")
endif()

file(GLOB exported ${STAGE}/lib*/cmake/seq_search/*.cmake ${STAGE}/lib*/pkgconfig/*.pc)
foreach(file IN LISTS exported)
  file(READ ${file} text)
  if(text MATCHES "\\$<")
    message(FATAL_ERROR "${file} holds a generator expression")
  endif()
endforeach()

file(GLOB shared_library ${STAGE}/lib*/libseq_search.so)
if(shared_library)
  require_program(NM nm)
  execute_process(COMMAND ${NM} -D -C --defined-only ${shared_library} OUTPUT_VARIABLE symbols)
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(line IN LISTS symbols)
    if(line STREQUAL "")
      continue()
    endif()
    # The API's functions and the error types' vtables and type info;
    # besides them, only the standard library's unique template objects
    # (type u), which the ELF rules keep global.
    if(NOT line MATCHES " seq_search::(sequential_search|as_integer_array)\\("
       AND NOT line MATCHES " (vtable|typeinfo|typeinfo name) for support::[a-z_]*error$"
       AND NOT line MATCHES "^[0-9a-f]+ u std::")
      message(FATAL_ERROR "exported beyond the public API: ${line}")
    endif()
  endforeach()
  # A catch outside the library matches the error by its exported type info.
  foreach(needed "seq_search::sequential_search(" "seq_search::as_integer_array("
      "typeinfo for support::constraint_error")
    string(FIND "${symbols}" "${needed}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${needed} is not exported")
    endif()
  endforeach()
endif()
