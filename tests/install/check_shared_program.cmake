# SPDX-License-Identifier: MIT
# A build that loads the C++ runtime (SEQ_SEARCH_STATIC_RUNTIME=OFF) and
# builds the shared library links the program with that library, as a
# distribution would, and the program still runs the dialogue.
#   -D STAGE, BUILD_DIR (that build), WORK_DIR
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_tool(READELF readelf)

file(GLOB program ${STAGE}/bin/sequential_search_test)
file(GLOB_RECURSE library ${STAGE}/lib*/libseq_search.so.1)
if(NOT program OR NOT library)
  message(FATAL_ERROR "no program or no shared library under ${STAGE}")
endif()
# It is linked with the shared library (its ten elements are searched in
# the header's inline code, so the linker may leave the library out of
# what it loads) and loads the shared C++ runtime.
file(READ ${BUILD_DIR}/sequential_search_test/CMakeFiles/seq_search_program.dir/link.txt link)
if(NOT link MATCHES "libseq_search\\.so")
  message(FATAL_ERROR "the program is not linked with libseq_search.so:\n${link}")
endif()
execute_process(COMMAND ${READELF} --dynamic ${program} OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\(NEEDED\\)[^\n]*libstdc\\+\\+\\.so")
  message(FATAL_ERROR "the program does not load libstdc++:\n${dynamic}")
endif()

get_filename_component(library_dir ${library} DIRECTORY)
set(ENV{LD_LIBRARY_PATH} ${library_dir})
file(MAKE_DIRECTORY ${WORK_DIR})
run_sample_dialogue(${program} ${WORK_DIR})
