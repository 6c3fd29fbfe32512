# SPDX-License-Identifier: MIT
# Helpers for the scripts that check the installed package (cmake -P).

# Runs a command, failing the test with its output when it fails.
function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result}):\n${output}")
  endif()
endfunction()

# Ends the test as skipped (its SKIP_REGULAR_EXPRESSION) when a tool it
# needs is missing; .ci/run installs them all.
function(require_program variable name)
  find_program(${variable} ${name})
  if(NOT ${variable})
    message(FATAL_ERROR "SKIPPED: ${name} is not installed")
  endif()
  set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()

# The tool of that name for the target, when the test was given one in
# `variable` (the build's NM, READELF), or else the one on the PATH.
function(require_tool variable name)
  if(NOT ${variable})
    require_program(${variable} ${name})
    set(${variable} ${${variable}} PARENT_SCOPE)
  endif()
endfunction()

# Fails unless the lists of files in the variables `found` and `expected`
# hold the same names, naming those one has and the other lacks.
function(require_same_files what found expected)
  set(have ${${found}})
  set(want ${${expected}})
  list(SORT have)
  list(SORT want)
  if(NOT have STREQUAL want)
    set(stray ${have})
    list(REMOVE_ITEM stray ${want})
    set(missing ${want})
    list(REMOVE_ITEM missing ${have})
    message(FATAL_ERROR "${what} differ\n  not expected: ${stray}\n  missing: ${missing}")
  endif()
endfunction()

# Fails unless the ELF file `binary` loads no threading runtime (OpenMP's,
# oneTBB's or a separate POSIX threads library) of its own.
function(require_no_threading_runtime binary)
  require_tool(READELF readelf)
  execute_process(COMMAND ${READELF} --dynamic ${binary} OUTPUT_VARIABLE dynamic
    COMMAND_ERROR_IS_FATAL ANY)
  if(dynamic MATCHES "\\(NEEDED\\)[^\n]*lib(gomp|omp|tbb|pthread)")
    message(FATAL_ERROR "${binary} loads a threading runtime:\n${dynamic}")
  endif()
endfunction()

# Runs the program through the typical dialogue of the manual page and
# fails unless it writes exactly that dialogue and exits with status 0.
function(run_sample_dialogue program work_dir)
  file(WRITE ${work_dir}/sample_input "3\n4\n7\n9\n7\n")
  execute_process(COMMAND ${EMULATOR} ${program} INPUT_FILE ${work_dir}/sample_input
    OUTPUT_VARIABLE output ERROR_VARIABLE report RESULT_VARIABLE status)
  set(expected "Enter number of test elements (0-10): Enter the test elements in order, one per line.\nInput value for which to search: Search value found at location:  2\n\n")
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected OR NOT report STREQUAL "")
    message(FATAL_ERROR "${program} ran with status ${status}:\n${output}\n${report}")
  endif()
endfunction()

# A cross build (TOOLCHAIN set): nested configures take its toolchain file,
# and the programs they build run under its emulator (EMULATOR, separated
# by '|').
set(nested_configure_args)
if(TOOLCHAIN)
  list(APPEND nested_configure_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

# Runs a program built for the target, failing the test as run() does.
function(run_built step program)
  run(${step} ${EMULATOR} ${program} ${ARGN})
endfunction()
