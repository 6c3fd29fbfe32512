# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, in two components: `library` (the
# library, its headers, its CMake package and its pkg-config file) and
# `program` (sequential_search_test and its manual page).  Every file is
# named after the project, so that it cannot clash with another package's.

set(SEQ_SEARCH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/seq_search)

install(TARGETS seq_search EXPORT seq_search_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT library
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library)

# The public header and the headers it includes, all under seq_search/.
install(FILES seq_search/seq_search.hpp ${SEQ_SEARCH_GENERATED_INCLUDE_DIR}/seq_search/export.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/seq_search COMPONENT library)
install(FILES support/errors.hpp support/bounded_text.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/seq_search/support COMPONENT library)

# The package another project finds with find_package(seq_search CONFIG).
install(EXPORT seq_search_targets
  NAMESPACE seq_search::
  DESTINATION ${SEQ_SEARCH_CMAKE_DIR} COMPONENT library)
configure_package_config_file(cmake/seq_searchConfig.cmake.in
  ${PROJECT_BINARY_DIR}/seq_searchConfig.cmake
  INSTALL_DESTINATION ${SEQ_SEARCH_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/seq_searchConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/seq_searchConfig.cmake
  ${PROJECT_BINARY_DIR}/seq_searchConfigVersion.cmake
  DESTINATION ${SEQ_SEARCH_CMAKE_DIR} COMPONENT library)

# pkg-config, relocatable: the prefix is found from the file's own place.
file(RELATIVE_PATH SEQ_SEARCH_PC_TO_PREFIX
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" SEQ_SEARCH_PC_TO_PREFIX ${SEQ_SEARCH_PC_TO_PREFIX})
configure_file(cmake/seq_search.pc.in ${PROJECT_BINARY_DIR}/seq_search.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/seq_search.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT library)

install(TARGETS seq_search_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES sequential_search_test/sequential_search_test.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# `make package`: a .tar.gz and a .deb with both components.
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_NAME seq_search)
set(CPACK_PACKAGE_VENDOR "seq_search developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "sequential search library and its interactive test program")
set(CPACK_PACKAGE_DESCRIPTION
  "seq_search finds the first element equal to a value in a list of 32-bit integers that carries its own index bounds, with range and index checks that raise exceptions naming their source line. The package holds the library (headers, CMake package, pkg-config file) and sequential_search_test, an interactive console program that exercises it.")
set(SEQ_SEARCH_PACKAGE_MAINTAINER "seq_search developers <maintainers@seq-search.invalid>"
  CACHE STRING "Maintainer field of the .deb package")
set(CPACK_PACKAGE_CONTACT ${SEQ_SEARCH_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_NAME seq-search)  # Debian names allow no underscore
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
endif()
set(CPACK_STRIP_FILES OFF)
include(CPack)
