# SPDX-License-Identifier: MIT
# Builds the packages as `make package` does (the `package` preset: one
# shared-library release build under /usr) in WORK_DIR, checks each .deb's
# control fields and files, unpacks them all into WORK_DIR/root and runs
# the program from there through a sample dialogue.  The consumer and
# lintian tests then use what it leaves.
#   -D SOURCE_DIR, WORK_DIR, VERSION, CXX_COMPILER
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
require_program(DPKG_DEB dpkg-deb)
require_program(DPKG_SHLIBDEPS dpkg-shlibdeps)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset package -B ${WORK_DIR}/build
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  WORKING_DIRECTORY ${SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
run(package ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target package --parallel)

file(GLOB archive ${WORK_DIR}/build/seq_search-${VERSION}-*.tar.gz)
if(NOT archive)
  message(FATAL_ERROR "no .tar.gz in ${WORK_DIR}/build")
endif()

# Package name, then a pattern for each field and file it must have.
set(library_package libseq-search1)
set(library_fields "Section: libs" "Depends: .*libc6 \\(>= [0-9.]+\\)" "Source: seq-search"
  "Recommends: libseq-search-parallel1 \\(= ${VERSION}\\)")
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(library_files "lib/[a-z0-9_]+-linux-gnu[a-z]*/libseq_search\\.so\\.${version_pattern}")
# The parallel search's threads, on GCC's OpenMP runtime.
set(parallel_package libseq-search-parallel1)
set(parallel_fields "Section: libs" "Depends: [^\n]*libgomp1 \\(>= [0-9.]+\\)"
  "Source: seq-search")
set(parallel_files
  "lib/[a-z0-9_]+-linux-gnu[a-z]*/libseq_search_parallel\\.so\\.${version_pattern}")
set(development_package libseq-search-dev)
set(development_fields "Section: libdevel"
  "Depends: libseq-search1 \\(= ${VERSION}\\), libseq-search-parallel1 \\(= ${VERSION}\\)")
set(development_files "include/seq_search/seq_search\\.hpp" "lib/[^/]+/libseq_search\\.so"
  "lib/[^/]+/libseq_search\\.a"
  "lib/[^/]+/libseq_search_parallel\\.so"
  "lib/[^/]+/cmake/seq_search/seq_searchConfig\\.cmake" "lib/[^/]+/pkgconfig/seq_search\\.pc"
  "lib/[^/]+/pkgconfig/seq_search_parallel\\.pc")
set(program_package sequential-search-test)
# The program loads the library and the C++ runtime, as dpkg-shlibdeps says.
set(program_fields "Section: devel" "Depends: [^\n]*libseq-search1 \\(>= ${VERSION}\\)"
  "Depends: [^\n]*libstdc\\+\\+6 \\(>= [0-9.]+\\)")
set(program_files "bin/sequential_search_test" "share/man/man1/sequential_search_test\\.1\\.gz")

# The Python module's package, where the build found Python and pybind11.
set(python_package python3-seq-search)
set(python_fields "Section: python" "Depends: [^\n]*python3 \\(>= 3\\.[0-9]+~\\)"
  "Depends: [^\n]*libseq-search1 \\(>= ${VERSION}\\)" "Depends: [^\n]*python3-numpy"
  "Suggests: python3-dask")
set(python_files "lib/python3/dist-packages/seq_search/__init__\\.py"
  "lib/python3/dist-packages/seq_search/_by_numpy\\.py"
  "lib/python3/dist-packages/seq_search/__init__\\.pyi"
  "lib/python3/dist-packages/seq_search/dask\\.py"
  "lib/python3/dist-packages/seq_search/_core[^ \n]*\\.so")
set(parts library parallel development program)
file(GLOB python_deb ${WORK_DIR}/build/${python_package}_${VERSION}_*.deb)
if(python_deb)
  list(APPEND parts python)
endif()

foreach(part ${parts})
  set(name ${${part}_package})
  file(GLOB deb ${WORK_DIR}/build/${name}_${VERSION}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "no ${name} package in ${WORK_DIR}/build")
  endif()
  execute_process(COMMAND ${DPKG_DEB} --field ${deb} OUTPUT_VARIABLE control)
  foreach(pattern "Package: ${name}\n" "Version: ${VERSION}\n" "Maintainer: [^<\n]+ <[^>]+@[^>]+>"
      ${${part}_fields})
    if(NOT control MATCHES "${pattern}")
      message(FATAL_ERROR "${name}: no field matches '${pattern}' in\n${control}")
    endif()
  endforeach()
  execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
  foreach(file ${${part}_files} "share/doc/${name}/copyright" "share/doc/${name}/changelog\\.gz")
    if(NOT contents MATCHES " \\./usr/${file}( |\n)")
      message(FATAL_ERROR "${name} lacks /usr/${file}:\n${contents}")
    endif()
  endforeach()
  run(unpack ${DPKG_DEB} -x ${deb} ${WORK_DIR}/root)
endforeach()

# The packaged program names the packaged library among what it loads.
require_tool(READELF readelf)
set(program ${WORK_DIR}/root/usr/bin/sequential_search_test)
execute_process(COMMAND ${READELF} --dynamic ${program} OUTPUT_VARIABLE dynamic
  COMMAND_ERROR_IS_FATAL ANY)
foreach(library libseq_search\\.so\\.1 libstdc\\+\\+\\.so\\.6)
  if(NOT dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[${library}\\]")
    message(FATAL_ERROR "${program} does not load ${library}:\n${dynamic}")
  endif()
endforeach()

# Neither the program nor the library it loads loads a threading runtime:
# the parallel search's is loaded by the first parallel search.
file(GLOB_RECURSE unpacked_library ${WORK_DIR}/root/usr/lib/*/libseq_search.so.1)
foreach(binary ${program} ${unpacked_library})
  require_no_threading_runtime(${binary})
endforeach()

# Run from the unpacked tree, it finds the library there.
get_filename_component(library_dir "${unpacked_library}" DIRECTORY)
set(ENV{LD_LIBRARY_PATH} ${library_dir})
run_sample_dialogue(${program} ${WORK_DIR})

# The packaged module imports from the unpacked tree into the
# distribution's Python, loading the packaged library, and searches.
if(python_deb)
  set(ENV{PYTHONPATH} ${WORK_DIR}/root/usr/lib/python3/dist-packages)
  execute_process(COMMAND /usr/bin/python3 -c
    "import seq_search; print(seq_search.find(b'find me', 109), seq_search.version())"
    OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "5 ${VERSION}\n")
    message(FATAL_ERROR "the packaged module ran with status ${status}:\n${output}")
  endif()
endif()
