# SPDX-License-Identifier: MIT
# `make dist` writes a source archive of the tracked files; unpacked, it
# holds exactly those files, and with no git repository around it the
# README's two commands work there: `make run` (given the sample
# dialogue) and `make test`.  The tests that install the library run on
# these same files in the work tree; here only the static install and
# the examples built against it, which are what a release's user takes.
#   -D SOURCE_DIR, WORK_DIR
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
if(NOT EXISTS ${SOURCE_DIR}/.git)
  message(FATAL_ERROR "SKIPPED: not a git checkout, so there is no release to make")
endif()
require_program(MAKE make)
require_program(GIT git)

# The commands run as a user types them, not as children of this test's
# make, whose job server they cannot reach.
set(fresh_make ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
  --unset=CMAKE_BUILD_PARALLEL_LEVEL ${MAKE})

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(dist ${fresh_make} -C ${SOURCE_DIR} dist DIST_DIR=${WORK_DIR})
file(GLOB archive ${WORK_DIR}/seq_search-*.tar.gz)
if(NOT archive)
  message(FATAL_ERROR "make dist wrote no archive to ${WORK_DIR}")
endif()
file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${WORK_DIR})
file(GLOB tree LIST_DIRECTORIES true ${WORK_DIR}/seq_search-*/)
list(FILTER tree EXCLUDE REGEX "\\.tar\\.gz$")

# Exactly the tracked files: what the work tree's own tests ran on.
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files OUTPUT_VARIABLE tracked
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" tracked "${tracked}")
string(REPLACE "\n" ";" tracked "${tracked}")
file(GLOB_RECURSE unpacked RELATIVE ${tree} ${tree}/*)
require_same_files("the release's files and the tracked files" unpacked tracked)

file(WRITE ${WORK_DIR}/sample_input "3\n4\n7\n9\n7\n")
execute_process(COMMAND ${fresh_make} run WORKING_DIRECTORY ${tree}
  INPUT_FILE ${WORK_DIR}/sample_input RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "Search value found at location:  2\n\n$")
  message(FATAL_ERROR "make run in the release (${result}):\n${output}\n${errors}")
endif()

# The README's test command, without the install tests, then the static
# install with the examples (the tests they need set it up).  The options
# reach ctest through make and a shell: quoted, and make's $ doubled.
foreach(options "-LE install"
                "-R '^(installed_files_static|examples|readme_examples)$$'")
  execute_process(COMMAND ${fresh_make} test "TEST_OPTIONS=${options}" WORKING_DIRECTORY ${tree}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output MATCHES "100% tests passed")
    message(FATAL_ERROR "make test in the release, ${options} (${result}):\n${output}")
  endif()
endforeach()
