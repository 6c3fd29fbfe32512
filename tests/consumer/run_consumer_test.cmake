# Installs the built project into a staging prefix, then configures, builds
# and runs the consumer project against it.  Takes -D BUILD_DIR, SOURCE_DIR,
# WORK_DIR, CXX_COMPILER and CXX_FLAGS (the same sanitizers, say).
function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result})")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(install ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/stage)
run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${WORK_DIR}/stage -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(build ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(run ${WORK_DIR}/build/consumer)
