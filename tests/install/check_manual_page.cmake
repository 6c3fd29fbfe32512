# SPDX-License-Identifier: MIT
# The manual page is well-formed (groff warns about nothing) and man
# renders it.  -D PAGE
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_program(GROFF groff)
require_program(MAN man)

execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
  RESULT_VARIABLE result ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff: ${warnings}")
endif()

set(ENV{MANWIDTH} 80)
execute_process(COMMAND ${MAN} -l ${PAGE} RESULT_VARIABLE result OUTPUT_VARIABLE text
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "man -l failed: ${errors}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" DIAGNOSTICS EXAMPLES)
  if(NOT text MATCHES "\n${section}\n")
    message(FATAL_ERROR "the rendered page has no ${section} section:\n${text}")
  endif()
endforeach()
