# SPDX-License-Identifier: MIT
# The Python module installed as the README says: into a virtual
# environment that sees the distribution's packages (NumPy, pybind11,
# setuptools), `pip install --no-build-isolation .` from a copy of the
# source tree, offline; then imported from elsewhere and used.
#   -D SOURCE_DIR, WORK_DIR, PYTHON (the distribution's python3)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
if(NOT PYTHON OR NOT EXISTS ${PYTHON})
  message(STATUS "SKIPPED: no python3 with pybind11")
  return()
endif()
execute_process(COMMAND ${PYTHON} -c "import venv, ensurepip, pybind11, numpy, setuptools"
  RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
if(NOT missing EQUAL 0)
  message(STATUS "SKIPPED: ${PYTHON} lacks venv, pip, pybind11, NumPy or setuptools")
  return()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The sources as a clone has them: no build tree, no repository.
file(COPY ${SOURCE_DIR}/ DESTINATION ${WORK_DIR}/source
  PATTERN build EXCLUDE PATTERN .git EXCLUDE PATTERN *.egg-info EXCLUDE
  PATTERN __pycache__ EXCLUDE)
run(make_venv ${PYTHON} -m venv --system-site-packages ${WORK_DIR}/venv)
run(pip_install ${CMAKE_COMMAND} -E chdir ${WORK_DIR}/source
  ${WORK_DIR}/venv/bin/pip install --no-build-isolation --no-index .)
execute_process(COMMAND ${WORK_DIR}/venv/bin/python -c
  "import array, seq_search; print(seq_search.__file__); print(seq_search.find(array.array('i', [4, 7, 9]), 9), seq_search.find(b'abc', 100))"
  WORKING_DIRECTORY ${WORK_DIR} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "^${WORK_DIR}/venv/lib/[^\n]*/seq_search/__init__.py\n2 -1\n$")
  message(FATAL_ERROR "the installed module ran with status ${status}:\n${output}")
endif()
