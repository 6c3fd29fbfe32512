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
