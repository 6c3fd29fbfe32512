# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, in four components, as distributions
# split a library: `runtime` (the shared library), `parallel` (the shared
# library of the parallel search's threads), `development` (headers, the
# link-time libraries, the CMake package and the pkg-config files) and
# `program` (sequential_search_test and its manual page).  Every file is
# named after the project, so that it cannot clash with another package's.

set(SEQ_SEARCH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/seq_search)

install(TARGETS seq_search EXPORT seq_search_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
if(TARGET seq_search_archive)
  install(TARGETS seq_search_archive ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT development)
endif()
# seq_search::parallel: a library of its own when shared, and otherwise a
# name for the static library, which holds the parallel search already.
if(TARGET seq_search_parallel)
  install(TARGETS seq_search_parallel EXPORT seq_search_targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT parallel NAMELINK_COMPONENT development)
endif()

install(DIRECTORY include/seq_search ${SEQ_SEARCH_GENERATED_INCLUDE_DIR}/seq_search
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)

# A static library with the parallel search needs OpenMP's runtime beside
# it at every link: the CMake package finds it, and pkg-config names it
# with or without --static.  A shared one loads it itself.  A static link
# (--static) also needs the C++ runtime, which C programs do not link,
# and OpenMP's for the archive beside a shared library.
get_target_property(seq_search_type seq_search TYPE)
set(SEQ_SEARCH_PC_LIBS)
set(SEQ_SEARCH_PC_PRIVATE_LIBS "-lstdc++ -lm")
set(SEQ_SEARCH_STATIC_PARALLEL 0)
set(openmp_flags)
foreach(name IN LISTS OpenMP_CXX_LIB_NAMES)
  string(APPEND openmp_flags " -l${name}")
endforeach()
if(SEQ_SEARCH_WITH_PARALLEL AND seq_search_type STREQUAL "STATIC_LIBRARY")
  set(SEQ_SEARCH_STATIC_PARALLEL 1)
  set(SEQ_SEARCH_PC_LIBS "${openmp_flags}")
elseif(SEQ_SEARCH_WITH_PARALLEL)
  string(APPEND SEQ_SEARCH_PC_PRIVATE_LIBS "${openmp_flags}")
endif()

# The package another project finds with find_package(seq_search CONFIG).
install(EXPORT seq_search_targets
  NAMESPACE seq_search::
  DESTINATION ${SEQ_SEARCH_CMAKE_DIR} COMPONENT development)
configure_package_config_file(cmake/seq_searchConfig.cmake.in
  ${PROJECT_BINARY_DIR}/seq_searchConfig.cmake
  INSTALL_DESTINATION ${SEQ_SEARCH_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/seq_searchConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/seq_searchConfig.cmake
  ${PROJECT_BINARY_DIR}/seq_searchConfigVersion.cmake
  DESTINATION ${SEQ_SEARCH_CMAKE_DIR} COMPONENT development)

# pkg-config, relocatable: the prefix is found from the file's own place.
# Under the library directory, since the file names that directory.
file(RELATIVE_PATH SEQ_SEARCH_PC_TO_PREFIX
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" SEQ_SEARCH_PC_TO_PREFIX ${SEQ_SEARCH_PC_TO_PREFIX})
configure_file(cmake/seq_search.pc.in ${PROJECT_BINARY_DIR}/seq_search.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/seq_search.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
# seq_search_parallel.pc: the core's flags and, when shared, the library of
# the parallel search's threads.
if(TARGET seq_search_parallel)
  set(SEQ_SEARCH_PARALLEL_PC_LIBS)
  if(seq_search_type STREQUAL "SHARED_LIBRARY")
    set(SEQ_SEARCH_PARALLEL_PC_LIBS "-L\${libdir} -lseq_search_parallel")
  endif()
  configure_file(cmake/seq_search_parallel.pc.in ${PROJECT_BINARY_DIR}/seq_search_parallel.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/seq_search_parallel.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
endif()

if(SEQ_SEARCH_BUILD_PROGRAM)
  install(TARGETS seq_search_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  # The manual page compressed, as man finds it and distributions ship it
  # (-n: no name or time stamp in the header, so the build is repeatable).
  find_program(SEQ_SEARCH_GZIP gzip)
  set(page ${PROJECT_SOURCE_DIR}/sequential_search_test/sequential_search_test.1)
  if(SEQ_SEARCH_GZIP)
    set(page_copy ${PROJECT_BINARY_DIR}/man/sequential_search_test.1)
    add_custom_command(OUTPUT ${page_copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${page} ${page_copy}
      COMMAND ${SEQ_SEARCH_GZIP} -9nf ${page_copy}
      DEPENDS ${page} VERBATIM)
    add_custom_target(seq_search_manual_page ALL DEPENDS ${page_copy}.gz)
    set(page ${page_copy}.gz)
  endif()
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
endif()
