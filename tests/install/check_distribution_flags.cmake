# SPDX-License-Identifier: MIT
# Configured as a Debian package build would be (the flags dpkg-buildflags
# gives with all hardening on and _FORTIFY_SOURCE raised to 3, build type
# None), the project keeps the distribution's choices: every source is
# compiled with _FORTIFY_SOURCE=3 and no other level, each hardening flag
# once, and no warning made an error.  The release preset makes none an
# error either.
#   -D SOURCE_DIR, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_program(DPKG_BUILDFLAGS dpkg-buildflags)

set(ENV{DEB_BUILD_MAINT_OPTIONS} hardening=+all)
set(ENV{DEB_CPPFLAGS_MAINT_STRIP} -D_FORTIFY_SOURCE=2)
set(ENV{DEB_CPPFLAGS_MAINT_APPEND} -D_FORTIFY_SOURCE=3)
foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE ${variable} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# As debhelper hands them to CMake: through the environment.
set(ENV{CXXFLAGS} "${CXXFLAGS} ${CPPFLAGS}")
set(ENV{LDFLAGS} "${LDFLAGS}")

# The compile commands of the project's own sources in a build of BUILD.
function(project_compile_commands variable build)
  file(READ ${build}/compile_commands.json json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  set(commands)
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    if(file MATCHES "/(support|seq_search|sequential_search_test)/[^/]+\\.cpp$")
      string(JSON command GET "${json}" ${i} command)
      list(APPEND commands "${command}")
    endif()
  endforeach()
  list(LENGTH commands found)
  if(found LESS 6)
    message(FATAL_ERROR "only ${found} of the project's sources in ${build}")
  endif()
  set(${variable} "${commands}" PARENT_SCOPE)
endfunction()

# How often `pattern` occurs in `text`.
function(count_matches variable pattern text)
  string(REGEX MATCHALL "${pattern}" matches "${text}")
  list(LENGTH matches count)
  set(${variable} ${count} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/distribution
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${nested_configure_args}
  -DSEQ_SEARCH_BUILD_TESTS=OFF
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
project_compile_commands(commands ${WORK_DIR}/distribution)
foreach(command IN LISTS commands)
  count_matches(fortify "_FORTIFY_SOURCE" "${command}")
  if(NOT fortify EQUAL 1 OR NOT command MATCHES " -D_FORTIFY_SOURCE=3( |$)")
    message(FATAL_ERROR "_FORTIFY_SOURCE is not left at 3:\n${command}")
  endif()
  foreach(flag -fstack-protector-strong -Werror=format-security)
    count_matches(times " ${flag}( |$)" "${command}")
    if(NOT times EQUAL 1)
      message(FATAL_ERROR "${flag} is given ${times} times:\n${command}")
    endif()
  endforeach()
  if(command MATCHES " -Werror( |$)")
    message(FATAL_ERROR "a plain build makes warnings errors:\n${command}")
  endif()
endforeach()

unset(ENV{CXXFLAGS})
unset(ENV{LDFLAGS})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset release -B ${WORK_DIR}/release
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${nested_configure_args} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
project_compile_commands(commands ${WORK_DIR}/release)
foreach(command IN LISTS commands)
  if(command MATCHES " -Werror( |$)")
    message(FATAL_ERROR "the release preset makes warnings errors:\n${command}")
  endif()
endforeach()
