# SPDX-License-Identifier: MIT
# Installs the project into a staging prefix, from BUILD_DIR, or, with
# SHARED=ON, from a build of its own made in WORK_DIR: the shared library,
# and the program linked with it and the shared C++ runtime.
#   -D SOURCE_DIR, BUILD_DIR, WORK_DIR, CXX_COMPILER, SHARED
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR}/stage)
if(SHARED)
  run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${nested_configure_args}
    -DBUILD_SHARED_LIBS=ON -DSEQ_SEARCH_STATIC_RUNTIME=OFF -DSEQ_SEARCH_BUILD_TESTS=OFF
    -DSEQ_SEARCH_WARNINGS_AS_ERRORS=ON)
  run(build ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel)
  set(BUILD_DIR ${WORK_DIR}/build)
endif()
run(install ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/stage)
