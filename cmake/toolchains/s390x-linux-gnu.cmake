# SPDX-License-Identifier: MIT
# Cross build for s390x Linux, run under qemu-s390x.
set(CROSS_TRIPLET s390x-linux-gnu)
set(CROSS_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
