# SPDX-License-Identifier: MIT
# `make package`: a .tar.gz of everything installed, and one .deb a
# component, named and laid out as Debian splits a library: libseq-search1
# (the shared library), libseq-search-parallel1 (the parallel search's
# threads, on libgomp), libseq-search-dev and sequential-search-test.
# Each .deb carries the licence as a machine-readable copyright file and a
# changelog, in /usr/share/doc/<package>/.  Only for a top-level build.

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_NAME seq_search)
set(CPACK_PACKAGE_VENDOR "the seq_search authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vector search library over lists of numbers, and its test program")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake)

get_target_property(seq_search_type seq_search TYPE)
set(CPACK_COMPONENTS_ALL development)
if(seq_search_type STREQUAL "SHARED_LIBRARY")
  if(TARGET seq_search_parallel)
    list(PREPEND CPACK_COMPONENTS_ALL parallel)
  endif()
  list(PREPEND CPACK_COMPONENTS_ALL runtime)
endif()
if(SEQ_SEARCH_BUILD_PROGRAM)
  list(APPEND CPACK_COMPONENTS_ALL program)
endif()
if(TARGET seq_search_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()

set(SEQ_SEARCH_PACKAGE_MAINTAINER "seq_search developers <maintainers@seq-search.invalid>"
  CACHE STRING "Maintainer field of the .deb packages")
set(CPACK_PACKAGE_CONTACT ${SEQ_SEARCH_PACKAGE_MAINTAINER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE seq-search)
# The target's architecture, so that a cross build is labelled for the
# machine it runs on; dpkg's own answer otherwise.
set(debian_architectures x86_64 amd64 aarch64 arm64 s390x s390x)
list(FIND debian_architectures ${CMAKE_SYSTEM_PROCESSOR} at)
if(NOT at EQUAL -1)
  math(EXPR at "${at} + 1")
  list(GET debian_architectures ${at} CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
endif()

# What the library is, in each of its packages' descriptions.
set(library_paragraph "seq_search searches lists of integers (8 to 64 bits) and floats with
the processor's vector instructions: the first or last element equal to
a value, how many are, whether one is, the first for which a comparison
holds, the first equal to any of several values; from C++, C and
Python, on one thread or many.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libseq-search${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "vector search over lists of numbers - shared library
${library_paragraph}
This package holds the shared library.")

set(CPACK_DEBIAN_PARALLEL_PACKAGE_NAME libseq-search-parallel${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_PARALLEL_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_PARALLEL_DESCRIPTION "vector search over lists of numbers - parallel search
${library_paragraph}
This package holds the threads of its parallel search, on OpenMP's
runtime, which the shared library loads for the first parallel search;
without it, a parallel search runs on the calling thread alone.")
if(TARGET seq_search_parallel AND seq_search_type STREQUAL "SHARED_LIBRARY")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS
    "${CPACK_DEBIAN_PARALLEL_PACKAGE_NAME} (= ${PROJECT_VERSION})")
endif()

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libseq-search-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "vector search over lists of numbers - development files
${library_paragraph}
This package holds the headers, the static library, the CMake package
and the pkg-config files.")
if(seq_search_type STREQUAL "SHARED_LIBRARY")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (= ${PROJECT_VERSION})")
  if(TARGET seq_search_parallel)
    string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
      ", ${CPACK_DEBIAN_PARALLEL_PACKAGE_NAME} (= ${PROJECT_VERSION})")
  endif()
endif()

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME sequential-search-test)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "interactive test of a sequential search
sequential_search_test asks for up to ten integers and a value, and
reports the position of the value's first occurrence in the list, or
that it is not there.  Every byte it writes is fixed, so it serves
scripts as well as people at a terminal.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-seq-search)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "fast first-match search over NumPy arrays - Python 3
seq_search.find(data, value) returns the index of the first element of a
NumPy array equal to a value, or -1, as NumPy's own comparison answers;
find_last, count, contains, find_if (<, <=, >, >=, !=), find_in_range
and find_first_of ask the other questions, along an axis or of the
whole array.  Each stops at its first match and makes no temporary
array, where numpy.argmax(data == value) reads and writes the whole
array.  seq_search.dask asks them of Dask arrays on a cluster.")
if(TARGET seq_search_python)
  # The module is built for this Python's minor version alone.
  string(REPLACE "." ";" python_parts ${SEQ_SEARCH_PYTHON_VERSION})
  list(GET python_parts 0 python_major)
  list(GET python_parts 1 python_minor)
  math(EXPR python_next "${python_minor} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${SEQ_SEARCH_PYTHON_VERSION}~), python3 (<< ${python_major}.${python_next})")
  # NumPy decides how values compare, so the module needs it to load;
  # Dask only for seq_search.dask.
  string(APPEND CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS ", python3-numpy")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
endif()

# The shared library's dependency information and the trigger that has
# dpkg run ldconfig once it is installed, written here rather than by
# CPack, whose version calls ldconfig from maintainer scripts.
if(seq_search_type STREQUAL "SHARED_LIBRARY")
  set(control ${PROJECT_BINARY_DIR}/debian/runtime)
  set(CPACK_SEQ_SEARCH_SHLIBS_LINE
    "libseq_search ${PROJECT_VERSION_MAJOR} ${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (>= ${PROJECT_VERSION})")
  file(WRITE ${control}/shlibs "${CPACK_SEQ_SEARCH_SHLIBS_LINE}\n")
  # The program's package depends on it, through dpkg-shlibdeps, which
  # finds the library in the build tree.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/seq_search)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_shlibs_local.cmake)
  file(WRITE ${control}/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${control}/shlibs ${control}/triggers)
  if(TARGET seq_search_parallel)
    set(parallel_control ${PROJECT_BINARY_DIR}/debian/parallel)
    file(WRITE ${parallel_control}/shlibs "libseq_search_parallel ${PROJECT_VERSION_MAJOR} \
${CPACK_DEBIAN_PARALLEL_PACKAGE_NAME} (>= ${PROJECT_VERSION})\n")
    file(WRITE ${parallel_control}/triggers "activate-noawait ldconfig\n")
    set(CPACK_DEBIAN_PARALLEL_PACKAGE_CONTROL_EXTRA
      ${parallel_control}/shlibs ${parallel_control}/triggers)
  endif()
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_drop_ldconfig_scripts.cmake)
endif()

# The copyright file in Debian's machine-readable format, from LICENSE:
# the licence text indented by one blank, with "." for each empty line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" licence_text "${licence}")
string(REGEX REPLACE "\n$" "" licence_text "${licence_text}")
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: seq_search

Files: *
Copyright: 2026 the seq_search authors
License: MIT

License: MIT
 ${licence_text}
")

# The changelog, compressed as the doc directory wants it.
find_program(SEQ_SEARCH_GZIP gzip REQUIRED)
set(changelog ${PROJECT_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${changelog}
  COMMAND ${SEQ_SEARCH_GZIP} -9nf ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog VERBATIM)
add_custom_target(seq_search_changelog ALL DEPENDS ${changelog}.gz)

# Installed only when a component is asked for by name, as CPack does: a
# plain `cmake --install` leaves them out.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${changelog}.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
