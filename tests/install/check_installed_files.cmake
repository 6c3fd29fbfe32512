# SPDX-License-Identifier: MIT
# Compares the files under a staged install with the expected list, so that
# a stray or missing file fails; checks that the exported CMake files hold
# no unevaluated generator expression, and, for a shared library, that it
# exports exactly the public API.
#   -D STAGE, EXPECTED (paths relative to STAGE, separated by '|')
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" EXPECTED "${EXPECTED}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
require_same_files("installed files" installed EXPECTED)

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

# The public API and its error types' members, type information and
# virtual tables: what a shared library exports, all under the version
# node SEQ_SEARCH_1.
set(api_symbols
  "seq_search::v1::as_integer_array(std::span<int const, 18446744073709551615ul>)"
  "seq_search::v1::constraint_error::constraint_error(seq_search::v1::constraint_error const&)"
  "seq_search::v1::constraint_error::constraint_error(std::basic_string_view<char, std::char_traits<char> >)"
  "seq_search::v1::constraint_error::operator=(seq_search::v1::constraint_error const&)"
  "seq_search::v1::constraint_error::~constraint_error()"
  "seq_search::v1::detail::parallel_search_in_library(seq_search::v1::parallel_policy, seq_search::v1::integer_array const&, int)"
  "seq_search::v1::detail::raise_index_check_failure()"
  "seq_search::v1::detail::sequential_search_in_library(int const*, int, int, int)"
  "seq_search::v1::error::error(char const*, std::basic_string_view<char, std::char_traits<char> >)"
  "seq_search::v1::error::error(seq_search::v1::error const&)"
  "seq_search::v1::error::full_name() const"
  "seq_search::v1::error::message() const"
  "seq_search::v1::error::operator=(seq_search::v1::error const&)"
  "seq_search::v1::error::what() const"
  "seq_search::v1::error::~error()"
  "seq_search::v1::instruction_set()"
  "seq_search::v1::limit_instruction_set(std::basic_string_view<char, std::char_traits<char> >)"
  "typeinfo for seq_search::v1::constraint_error"
  "typeinfo for seq_search::v1::error"
  "typeinfo name for seq_search::v1::constraint_error"
  "typeinfo name for seq_search::v1::error"
  "vtable for seq_search::v1::constraint_error"
  "vtable for seq_search::v1::error")
# Added in 1.1: find, for every element type.
set(api_symbols_1_1)
foreach(lane "unsigned char" "unsigned short" "unsigned int" "unsigned long" float double)
  list(APPEND api_symbols_1_1
    "seq_search::v1::detail::find_in_library(void const*, unsigned long, ${lane})"
    "seq_search::v1::detail::parallel_find_in_library(seq_search::v1::parallel_policy, void const*, unsigned long, ${lane})")
endforeach()
# Added in 1.2: the library's version, and the C interface.
set(api_symbols_1_2 "seq_search::v1::version()" seq_search_version seq_search_instruction_set)
foreach(element int8 uint8 int16 uint16 int32 uint32 int64 uint64 float double)
  list(APPEND api_symbols_1_2 seq_search_find_${element} seq_search_parallel_find_${element})
endforeach()
# Added in 1.3: find_if, find_last and count, sequential and parallel.
set(api_symbols_1_3)
foreach(lane "unsigned char" "unsigned short" "unsigned int" "unsigned long" float double)
  set(question "seq_search::v1::detail::lane_question<${lane}> const&")
  set(policy "seq_search::v1::parallel_policy")
  list(APPEND api_symbols_1_3
    "seq_search::v1::detail::find_if_in_library(void const*, unsigned long, ${question})"
    "seq_search::v1::detail::find_last_in_library(void const*, unsigned long, ${lane})"
    "seq_search::v1::detail::count_in_library(void const*, unsigned long, ${lane})"
    "seq_search::v1::detail::parallel_find_if_in_library(${policy}, void const*, unsigned long, ${question})"
    "seq_search::v1::detail::parallel_find_last_in_library(${policy}, void const*, unsigned long, ${lane})"
    "seq_search::v1::detail::parallel_count_in_library(${policy}, void const*, unsigned long, ${lane})")
endforeach()
# Added in 1.4: find_if's bounds and find_first_of's values in registers.
set(api_symbols_1_4)
foreach(lane "unsigned char" "unsigned short" "unsigned int" "unsigned long" float double)
  list(APPEND api_symbols_1_4
    "seq_search::v1::detail::find_in_bounds_in_library(void const*, unsigned long, ${lane}, ${lane}, bool)"
    "seq_search::v1::detail::find_any_of_in_library(void const*, unsigned long, ${lane}, ${lane}, ${lane}, ${lane})")
endforeach()
# ... and every question from C.
list(APPEND api_symbols_1_4 seq_search_limit_instruction_set)
foreach(element int8 uint8 int16 uint16 int32 uint32 int64 uint64 float double)
  foreach(question find_last count contains find_if find_in_range find_first_of)
    list(APPEND api_symbols_1_4 seq_search_${question}_${element})
  endforeach()
endforeach()

# The defined symbols of `library` (nm's options before it), demangled,
# one each, sorted, in `variable`.
function(defined_symbols variable library)
  require_tool(NM nm)
  execute_process(COMMAND ${NM} ${ARGN} -C --defined-only ${library}
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  # An archive's listing names each member ("scan.cpp.o:") and leaves a
  # blank line between them.
  string(REGEX REPLACE "(^|\n)[0-9a-f]* [A-Za-z] " "\\1" symbols "${listing}")
  string(REGEX REPLACE "[^\n]*\\.o:\n" "" symbols "${symbols}")
  string(REGEX REPLACE "\n+" "\n" symbols "${symbols}")
  string(STRIP "${symbols}" symbols)
  string(REPLACE ";" "\\;" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")
  list(SORT symbols)
  list(REMOVE_DUPLICATES symbols)
  set(${variable} ${symbols} PARENT_SCOPE)
endfunction()

# A shared library exports exactly the API.
file(GLOB_RECURSE shared_library ${STAGE}/lib*/libseq_search.so)
if(shared_library)
  defined_symbols(symbols ${shared_library} -D --with-symbol-versions)
  set(expected_symbols "SEQ_SEARCH_1" "SEQ_SEARCH_1.1" "SEQ_SEARCH_1.2" "SEQ_SEARCH_1.3"
    "SEQ_SEARCH_1.4")
  foreach(symbol IN LISTS api_symbols)
    list(APPEND expected_symbols "${symbol}@@SEQ_SEARCH_1")
  endforeach()
  foreach(symbol IN LISTS api_symbols_1_1)
    list(APPEND expected_symbols "${symbol}@@SEQ_SEARCH_1.1")
  endforeach()
  foreach(symbol IN LISTS api_symbols_1_2)
    list(APPEND expected_symbols "${symbol}@@SEQ_SEARCH_1.2")
  endforeach()
  foreach(symbol IN LISTS api_symbols_1_3)
    list(APPEND expected_symbols "${symbol}@@SEQ_SEARCH_1.3")
  endforeach()
  foreach(symbol IN LISTS api_symbols_1_4)
    list(APPEND expected_symbols "${symbol}@@SEQ_SEARCH_1.4")
  endforeach()
  list(SORT expected_symbols)
  if(NOT symbols STREQUAL expected_symbols)
    list(JOIN symbols "\n  " got)
    message(FATAL_ERROR "libseq_search.so exports, other than expected:\n  ${got}")
  endif()
endif()

# The parallel search's threads, in a library of their own, export the one
# entry through which the library reaches them.
file(GLOB_RECURSE parallel_library ${STAGE}/lib*/libseq_search_parallel.so)
if(parallel_library)
  defined_symbols(symbols ${parallel_library} -D --with-symbol-versions)
  set(expected_symbols SEQ_SEARCH_PARALLEL_1 seq_search_openmp_runtime_1@@SEQ_SEARCH_PARALLEL_1)
  if(NOT symbols STREQUAL expected_symbols)
    list(JOIN symbols "\n  " got)
    message(FATAL_ERROR "libseq_search_parallel.so exports, other than expected:\n  ${got}")
  endif()
endif()
# The library itself loads no threading runtime: it is the program's, or
# the parallel search's to load.
if(shared_library)
  require_no_threading_runtime(${shared_library})
endif()

# Every global symbol a static library defines is the library's own: the
# API, or a detail under seq_search::v1::detail (their type information,
# tables and guards too), so that it cannot clash with a name of the
# program it is linked into.  The one exception is the compiler's own
# reference to the exception personality, which every C++ object that
# handles exceptions has.  The parallel search's threads are reached
# through a C name of the library's (the shared library finds it by name).
list(APPEND api_symbols seq_search_openmp_runtime_1)
file(GLOB_RECURSE static_library ${STAGE}/lib*/libseq_search.a)
if(static_library)
  defined_symbols(symbols ${static_library} --extern-only)
  list(APPEND api_symbols ${api_symbols_1_1} ${api_symbols_1_2} ${api_symbols_1_3}
    ${api_symbols_1_4})
  set(foreign)
  foreach(symbol IN LISTS symbols)
    if(symbol IN_LIST api_symbols OR symbol STREQUAL "DW.ref.__gxx_personality_v0")
      continue()
    endif()
    # What the symbol names: without the words before it, nor the return
    # type a template function's name carries.
    string(REGEX REPLACE "^(typeinfo for|typeinfo name for|vtable for|guard variable for) " ""
      entity "${symbol}")
    string(REGEX REPLACE "^[a-z ]+ (seq_search::)" "\\1" entity "${entity}")
    if(NOT entity MATCHES "^seq_search::v1::detail::")
      list(APPEND foreign "${symbol}")
    endif()
  endforeach()
  foreach(symbol IN LISTS api_symbols)
    if(NOT symbol IN_LIST symbols)
      list(APPEND foreign "(missing) ${symbol}")
    endif()
  endforeach()
  if(foreign)
    list(JOIN foreign "\n  " listed)
    message(FATAL_ERROR "libseq_search.a defines names not its own:\n  ${listed}")
  endif()
endif()
