# SPDX-License-Identifier: MIT
# `make dist` writes a source archive of the tracked files; unpacked, it
# holds exactly those files, the files the work tree's own tests ran on.
# What can differ with no git repository around it is checked there: the
# README's `make run` (given the sample dialogue), the checks that list
# the tree's files (git's list in a checkout, the tree itself in a
# release), and the static install with the examples built against it,
# which are what a release's user takes.  The rest of the suite would
# build and run the same files a second time.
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

# The installed parts alone, not the test suites; then the checks named
# (ctest adds the static install, which the last three need).
set(release_checks spdx_lines source_list_never_empty installed_files_static examples
  readme_examples)
list(JOIN release_checks "|" release_checks)
run(configure_release ${CMAKE_COMMAND} -E chdir ${tree} ${CMAKE_COMMAND} --preset dev)
run(build_release ${CMAKE_COMMAND} -E chdir ${tree}
  ${CMAKE_COMMAND} --build --preset dev --target seq_search_install_parts)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${tree}
  ${CMAKE_CTEST_COMMAND} --preset dev -R "^(${release_checks})$"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "100% tests passed")
  message(FATAL_ERROR "the release's checks (${result}):\n${output}")
endif()
