# SPDX-License-Identifier: MIT
# Run by cpack once it has staged each package's files, before it writes
# the packages.  The program loads the shared library packaged beside it,
# which no installed package provides yet: dpkg-shlibdeps, which names the
# packages the program depends on, learns from debian/shlibs.local in the
# program's staging directory which package holds that library (cpack
# removes the debian/ directory once dpkg-shlibdeps has run).
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT "program" IN_LIST CPACK_COMPONENTS_ALL)
  return()
endif()
file(WRITE ${CPACK_TEMPORARY_DIRECTORY}/program/debian/shlibs.local
  "${CPACK_SEQ_SEARCH_SHLIBS_LINE}\n")
