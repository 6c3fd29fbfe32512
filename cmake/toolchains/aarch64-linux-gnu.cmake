# SPDX-License-Identifier: MIT
# Cross build for aarch64 Linux, run under qemu-aarch64.
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CROSS_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
