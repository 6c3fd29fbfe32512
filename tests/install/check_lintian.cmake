# SPDX-License-Identifier: MIT
# Debian's package checker finds no error and no warning in any .deb.
#   -D PACKAGE_DIR
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_program(LINTIAN lintian)

file(GLOB debs ${PACKAGE_DIR}/*.deb)
list(LENGTH debs count)
if(count LESS 3)
  message(FATAL_ERROR "expected 3 packages or 4 (with the Python module) in ${PACKAGE_DIR}, "
    "found: ${debs}")
endif()
execute_process(COMMAND ${LINTIAN} --no-cfg ${debs}
  OUTPUT_VARIABLE findings ERROR_VARIABLE errors RESULT_VARIABLE result)
message(STATUS "lintian:\n${findings}")
if(NOT result EQUAL 0 OR findings MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian (${result}):\n${findings}\n${errors}")
endif()
