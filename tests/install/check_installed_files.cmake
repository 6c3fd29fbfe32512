# SPDX-License-Identifier: MIT
# Compares the files under a staged install with the expected list, so that
# a stray or missing file fails; checks that the exported CMake files hold
# no unevaluated generator expression, and, for a shared library, that it
# exports exactly the public API.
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
  # $<LINK_ONLY:...> is CMake's own, for a static library's private
  # dependencies (OpenMP), and meant to be evaluated by the consumer.
  string(REPLACE "$<LINK_ONLY:" "" text "${text}")
  if(text MATCHES "\\$<")
    message(FATAL_ERROR "${file} holds a generator expression")
  endif()
endforeach()

# A shared library exports exactly the API and its error types' type
# information and virtual tables, all under the version node SEQ_SEARCH_1.
file(GLOB_RECURSE shared_library ${STAGE}/lib*/libseq_search.so)
if(shared_library)
  require_tool(NM nm)
  execute_process(COMMAND ${NM} -D -C --defined-only --with-symbol-versions ${shared_library}
    OUTPUT_VARIABLE listing)
  string(REGEX REPLACE "(^|\n)[0-9a-f]* [A-Za-z] " "\\1" symbols "${listing}")
  string(STRIP "${symbols}" symbols)
  string(REPLACE "\n" ";" symbols "${symbols}")
  list(SORT symbols)
  set(expected_symbols
    "SEQ_SEARCH_1"
    "seq_search::as_integer_array(std::span<int const, 18446744073709551615ul>)@@SEQ_SEARCH_1"
    "seq_search::detail::parallel_search_in_library(seq_search::parallel_policy, seq_search::integer_array const&, int)@@SEQ_SEARCH_1"
    "seq_search::detail::sequential_search_in_library(int const*, int, int, int)@@SEQ_SEARCH_1"
    "typeinfo for seq_search::constraint_error@@SEQ_SEARCH_1"
    "typeinfo for seq_search::error@@SEQ_SEARCH_1"
    "typeinfo name for seq_search::constraint_error@@SEQ_SEARCH_1"
    "typeinfo name for seq_search::error@@SEQ_SEARCH_1"
    "vtable for seq_search::constraint_error@@SEQ_SEARCH_1"
    "vtable for seq_search::error@@SEQ_SEARCH_1")
  if(NOT symbols STREQUAL expected_symbols)
    list(JOIN symbols "\n  " got)
    message(FATAL_ERROR "libseq_search.so exports, other than expected:\n  ${got}")
  endif()
endif()
