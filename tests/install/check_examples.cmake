# SPDX-License-Identifier: MIT
# Builds each of examples/ as its README says, against the installed library
# under STAGE (FetchContent from the checkout SOURCE_DIR), and runs it.
#   -D SOURCE_DIR, STAGE, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_program(PKG_CONFIG pkg-config)
require_program(MAKE make)

file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/examples DESTINATION ${WORK_DIR})
set(examples ${WORK_DIR}/examples)
set(expected "7 is at 2\n5 is at 0\nrefused: seq_search.cpp:47 range check failed\n")

# Runs the built example and compares what it prints.
function(check_app name program)
  execute_process(COMMAND ${program} RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "the ${name} example ran with status ${status}:\n${output}")
  endif()
endfunction()

run(configure_find_package ${CMAKE_COMMAND} -S ${examples}/find_package -B ${WORK_DIR}/find_package
  -DCMAKE_PREFIX_PATH=${STAGE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
run(build_find_package ${CMAKE_COMMAND} --build ${WORK_DIR}/find_package)
check_app(find_package ${WORK_DIR}/find_package/app)

# FetchContent exactly as examples/README.md says, from a repository of the
# sources as they are (a clone's main branch), by its path.
require_program(GIT git)
set(repository ${WORK_DIR}/repository)
file(COPY ${SOURCE_DIR}/ DESTINATION ${repository}
  PATTERN build EXCLUDE PATTERN .git EXCLUDE PATTERN __pycache__ EXCLUDE)
set(git ${GIT} -C ${repository} -c user.name=test -c user.email=test@example.invalid)
run(git_init ${git} init -q -b main)
run(git_add ${git} add -A)
run(git_commit ${git} commit -q -m sources)
run(configure_fetch_content ${CMAKE_COMMAND} -E chdir ${examples}
  ${CMAKE_COMMAND} -S fetch_content -B ${WORK_DIR}/fetch_content
  -DSEQ_SEARCH_REPOSITORY=${repository} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
run(build_fetch_content ${CMAKE_COMMAND} --build ${WORK_DIR}/fetch_content --parallel)
check_app(fetch_content ${WORK_DIR}/fetch_content/app)

file(GLOB_RECURSE pc ${STAGE}/lib*/pkgconfig/seq_search.pc)
get_filename_component(pc_dir "${pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(build_pkg_config ${MAKE} -C ${examples}/pkg_config CXX=${CXX_COMPILER})
check_app(pkg_config ${examples}/pkg_config/app)

# The C interface, compiled as C11 with every warning an error.
require_program(C_COMPILER cc)
run(build_c ${MAKE} -C ${examples}/c CC=${C_COMPILER})
execute_process(COMMAND ${examples}/c/find RESULT_VARIABLE status OUTPUT_VARIABLE output)
set(expected_c "7.0 is at 2\n0.0 is at 1\n'm' is at 5\n9.0 is at 4, the count: not there\n"
  "the last 7.0 is at 3, of 2\nthe first above 2.0 is at 0\nthe first vowel is at 1\n")
string(CONCAT expected_c ${expected_c})
if(NOT status EQUAL 0 OR NOT output STREQUAL expected_c)
  message(FATAL_ERROR "the C example ran with status ${status}:\n${output}")
endif()
# ... and as a program of its own, linked with -static and nothing but
# what `pkg-config --static` names.
run(clean_c ${MAKE} -C ${examples}/c clean)
run(build_c_static ${MAKE} -C ${examples}/c CC=${C_COMPILER} LDFLAGS=-static)
execute_process(COMMAND ${examples}/c/find RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected_c)
  message(FATAL_ERROR "the C example linked with -static ran with status ${status}:\n${output}")
endif()
