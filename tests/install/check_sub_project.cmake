# SPDX-License-Identifier: MIT
# Takes the project into tests/parent as a sub-project (VIA=subdirectory or
# fetchcontent) and checks that it minds its own business: the consumer
# builds and runs; the parent's install tree and package settings hold only
# its own; the parent's own compile flags are untouched; no program, test
# or package of this project is built; and the library's consumers cannot
# include a header outside its public include tree.
#   -D VIA, SOURCE_DIR, TESTS_DIR, WORK_DIR, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(build ${WORK_DIR}/build)
if(VIA STREQUAL "fetchcontent")
  set(fetch_from_checkout
    -DFETCHCONTENT_SOURCE_DIR_SEQ_SEARCH=${SOURCE_DIR} -DFETCHCONTENT_FULLY_DISCONNECTED=ON)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${TESTS_DIR}/parent -B ${build}
  -DSEQ_SEARCH_VIA=${VIA} -DSEQ_SEARCH_SOURCE_DIR=${SOURCE_DIR} ${fetch_from_checkout}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${nested_configure_args} -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "CMake (Warning|Error)|CPack")
  message(FATAL_ERROR "configuring the parent (${result}):\n${output}")
endif()
run(build ${CMAKE_COMMAND} --build ${build} --parallel)
run_built(run ${build}/consumer)

# Nothing of this project but the library was built.
file(GLOB_RECURSE executables LIST_DIRECTORIES false ${build}/*)
list(FILTER executables INCLUDE REGEX "/(sequential_search_test|seq_search_[a-z_]*tests)$")
if(executables)
  message(FATAL_ERROR "built although the parent did not ask: ${executables}")
endif()

# The parent's install tree and package are its own.
run(install ${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/stage)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/stage ${WORK_DIR}/stage/*)
if(NOT installed STREQUAL "bin/consumer")
  message(FATAL_ERROR "the parent's install holds more than its own: ${installed}")
endif()
file(READ ${build}/CPackConfig.cmake cpack_config)
foreach(setting "CPACK_PACKAGE_NAME \"seq_search_parent\"" "CPACK_GENERATOR \"TGZ\""
    "CPACK_PACKAGE_VERSION \"2.3.4\"")
  string(FIND "${cpack_config}" "set(${setting})" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the parent's CPackConfig.cmake lacks set(${setting})")
  endif()
endforeach()

# The parent's own file is compiled with the parent's flags alone.
file(READ ${build}/compile_commands.json commands)
string(REGEX MATCH "\"command\": \"[^\"]*consumer/consumer\\.cpp\"" consumer_command "${commands}")
if(NOT consumer_command)
  message(FATAL_ERROR "no compile command for consumer.cpp")
endif()
foreach(flag -Wconversion -Werror -fstack-protector-strong -D_FORTIFY_SOURCE -fvisibility -fopenmp)
  if(consumer_command MATCHES " ${flag}")
    message(FATAL_ERROR "the parent's consumer.cpp is compiled with ${flag}: ${consumer_command}")
  endif()
endforeach()

# The console layer's header is out of a consumer's reach.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target private_header_consumer
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "support/text_io\\.hpp: No such file")
  message(FATAL_ERROR "a consumer reached support/text_io.hpp (${result}):\n${output}")
endif()
