# SPDX-License-Identifier: MIT
# Run by cpack once it has staged each package's files, before it writes
# the packages.  The program and the Python module load the shared library
# packaged beside them, which no installed package provides yet:
# dpkg-shlibdeps, which names the packages they depend on, learns from
# debian/shlibs.local in their staging directories which package holds
# that library (cpack removes the debian/ directory once dpkg-shlibdeps
# has run).
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(component program python)  # the packages that load the library
  if(component IN_LIST CPACK_COMPONENTS_ALL)
    file(WRITE ${CPACK_TEMPORARY_DIRECTORY}/${component}/debian/shlibs.local
      "${CPACK_SEQ_SEARCH_SHLIBS_LINE}\n")
  endif()
endforeach()
