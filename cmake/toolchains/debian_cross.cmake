# SPDX-License-Identifier: MIT
# A cross build with Debian's cross compiler for CROSS_TRIPLET (such as
# aarch64-linux-gnu) and processor CROSS_PROCESSOR, whose programs, the
# tests among them, run under qemu's user-mode emulator.  Included by the
# toolchain files beside it, which set those two.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CROSS_PROCESSOR} -L /usr/${CROSS_TRIPLET})

# Libraries, headers and packages of the target only (under its root, and
# under any root given with -DCMAKE_FIND_ROOT_PATH); programs of the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
