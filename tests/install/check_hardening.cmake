# SPDX-License-Identifier: MIT
# The built program carries the protections of a hardened build: a
# position-independent executable, read-only relocations bound at load
# time, the stack protector, fortified libc calls and control-flow
# protection as the processor has it (Intel CET on x86-64, pointer
# authentication and BTI on aarch64).  -D PROCESSOR, PROGRAM,
# COMPILE_COMMANDS, ARCHIVES (the libraries the program is linked from,
# separated by '|')
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REPLACE "|" ";" ARCHIVES "${ARCHIVES}")
require_tool(READELF readelf)

# The control-flow flag, and what it leaves in the objects' notes.
if(PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(control_flow_flag -fcf-protection)
  set(control_flow_notes "IBT, SHSTK")
elseif(PROCESSOR STREQUAL "aarch64")
  set(control_flow_flag -mbranch-protection=standard)
  set(control_flow_notes "BTI, PAC")
endif()

function(readelf_output variable)
  execute_process(COMMAND ${READELF} ${ARGN} ${PROGRAM} OUTPUT_VARIABLE text
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf ${ARGN} failed")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

readelf_output(header --file-header)
if(NOT header MATCHES "Type: +DYN")
  message(FATAL_ERROR "not a position-independent executable:\n${header}")
endif()
readelf_output(segments --program-headers --wide)
if(NOT segments MATCHES "GNU_RELRO")
  message(FATAL_ERROR "no RELRO segment")
endif()
readelf_output(dynamic --dynamic)
if(NOT dynamic MATCHES "\\(FLAGS_1\\)[^\n]*NOW" AND NOT dynamic MATCHES "BIND_NOW")
  message(FATAL_ERROR "relocations are not bound at load time (no BIND_NOW):\n${dynamic}")
endif()
# The program starts no thread: it loads no threading runtime, though the
# library it is built from has a parallel search.
require_no_threading_runtime(${PROGRAM})
readelf_output(symbols --dyn-syms --wide)
if(NOT symbols MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "no stack protector")
endif()

# The rest cannot be read off the executable: the program makes no libc
# call that glibc fortifies, and Debian's C start-up files carry no x86
# control-flow notes, so the linker drops them from every executable.  So
# the compile commands of the program's own sources are checked, and the
# notes in the objects the program is linked from.
file(READ ${COMPILE_COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(checked 0)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  if(NOT file MATCHES "/(support|seq_search|sequential_search_test)/[^/]+\.cpp$")
    continue()
  endif()
  string(JSON command GET "${commands}" ${i} command)
  foreach(flag -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Werror=format-security
      ${control_flow_flag} "-O[1-3s]")
    if(NOT command MATCHES " ${flag}( |$)")
      message(FATAL_ERROR "${file} is compiled without ${flag}:\n${command}")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked LESS 6)
  message(FATAL_ERROR "only ${checked} of the program's sources found in ${COMPILE_COMMANDS}")
endif()

if(control_flow_notes)
  foreach(archive IN LISTS ARCHIVES)
    execute_process(COMMAND ${READELF} --notes ${archive} OUTPUT_VARIABLE notes)
    if(NOT notes MATCHES "${control_flow_notes}")
      message(FATAL_ERROR "${archive} has no control-flow protection notes:\n${notes}")
    endif()
  endforeach()
endif()
