# SPDX-License-Identifier: MIT
# Builds the .deb and .tar.gz from BUILD_DIR with CPack, checks the .deb's
# control fields, unpacks it into a staging root and runs the program
# from there through a sample dialogue.
#   -D BUILD_DIR, WORK_DIR, VERSION
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_program(CPACK cpack)
require_program(DPKG_DEB dpkg-deb)
require_program(DPKG_SHLIBDEPS dpkg-shlibdeps)

file(REMOVE_RECURSE ${WORK_DIR})
run(cpack ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB deb ${WORK_DIR}/*.deb)
file(GLOB archive ${WORK_DIR}/*.tar.gz)
if(NOT deb OR NOT archive)
  message(FATAL_ERROR "cpack made no .deb or no .tar.gz in ${WORK_DIR}")
endif()

function(expect_field field pattern)
  execute_process(COMMAND ${DPKG_DEB} --field ${deb} ${field} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${field} is '${value}', expected to match '${pattern}'")
  endif()
endfunction()
expect_field(Package "^seq-search$")
expect_field(Version "^${VERSION}$")
expect_field(Maintainer "^[^<]+ <[^>]+@[^>]+>$")
expect_field(Description "^sequential search library")
expect_field(Depends "libc6 \\(>= [0-9.]+\\)")

run(unpack ${DPKG_DEB} -x ${deb} ${WORK_DIR}/root)
foreach(file
    usr/bin/sequential_search_test
    usr/share/man/man1/sequential_search_test.1
    usr/include/seq_search/seq_search.hpp
    usr/lib/cmake/seq_search/seq_searchConfig.cmake
    usr/lib/pkgconfig/seq_search.pc)
  if(NOT EXISTS ${WORK_DIR}/root/${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()

file(WRITE ${WORK_DIR}/input "3\n4\n7\n9\n7\n")
execute_process(COMMAND ${WORK_DIR}/root/usr/bin/sequential_search_test
  INPUT_FILE ${WORK_DIR}/input OUTPUT_VARIABLE output ERROR_VARIABLE report
  RESULT_VARIABLE status)
set(expected "Enter number of test elements (0-10): Enter the test elements in order, one per line.\nInput value for which to search: Search value found at location:  2\n\n")
if(NOT status EQUAL 0 OR NOT output STREQUAL expected OR NOT report STREQUAL "")
  message(FATAL_ERROR "the packaged program ran with status ${status}:\n${output}\n${report}")
endif()
