# SPDX-License-Identifier: MIT
# The objects compiled for a wider instruction set than the rest (AVX2,
# AVX-512) define no weak function and no COMDAT group of code: the linker
# may take any such function from one of several objects, and would run
# the wide copy for every caller, on processors without the set.  (Weak
# data, such as a sanitizer's reference to the exception personality,
# holds no code.)
#   -D OBJECTS (the library's objects, separated by '|'), NM, READELF
string(REPLACE "|" ";" OBJECTS "${OBJECTS}")
list(FILTER OBJECTS INCLUDE REGEX "/scan_avx(2|512)\\.cpp\\.o$")
list(LENGTH OBJECTS count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected the AVX2 and AVX-512 objects, found: ${OBJECTS}")
endif()
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${NM} --defined-only ${object} OUTPUT_VARIABLE symbols
    COMMAND_ERROR_IS_FATAL ANY)
  # W: a weak function.
  string(REGEX MATCHALL "[^\n]* W [^\n]*" weak "${symbols}")
  execute_process(COMMAND ${READELF} --section-groups --wide ${object} OUTPUT_VARIABLE groups
    COMMAND_ERROR_IS_FATAL ANY)
  # A group whose sections include code: "   [ 22]   .text._Z...".
  string(REGEX MATCHALL "\\][ \t]+\\.text[^\n]*" comdat "${groups}")
  if(weak OR comdat)
    message(FATAL_ERROR "${object} shares code with other objects:\n${weak}\n${comdat}")
  endif()
  string(REGEX MATCH "[^\n]* [RD] [^\n]*avx[0-9]+_scans[^\n]*" entry "${symbols}")
  if(NOT entry)
    message(FATAL_ERROR "${object} defines no scan:\n${symbols}")
  endif()
endforeach()
