# SPDX-License-Identifier: MIT
# Read by cpack for each generator.  Each .deb's description begins with a
# summary line of its own, so the project's summary is not put before it.
if(CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
