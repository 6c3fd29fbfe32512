# SPDX-License-Identifier: MIT
# The protections Debian builds its own packages with: stack protector,
# fortified libc calls (they need optimisation), control-flow protection,
# format checks, position-independent executables and read-only
# relocations resolved at load time.  Each is added only where the flags
# given to the build (CXXFLAGS and LDFLAGS, as a distribution sets them)
# say nothing of it, so that a distribution's own choice stands: its
# -D_FORTIFY_SOURCE=3 stays 3.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS}")

# Adds the compile options after `pattern` unless the given flags match it.
function(seq_search_harden pattern)
  if(NOT given_compile_flags MATCHES "${pattern}")
    add_compile_options(${ARGN})
  endif()
endfunction()

seq_search_harden("-f(no-)?stack-protector" -fstack-protector-strong)
seq_search_harden("format-security" -Wformat -Werror=format-security)

# Some compilers define _FORTIFY_SOURCE themselves when optimising; their
# level stands too.
set(CMAKE_REQUIRED_FLAGS -O2)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
  SEQ_SEARCH_COMPILER_FORTIFIES)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT SEQ_SEARCH_COMPILER_FORTIFIES)
  seq_search_harden("_FORTIFY_SOURCE"
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
endif()

# Control-flow protection: Intel CET on x86-64, branch protection
# (pointer authentication and BTI) on aarch64.
check_cxx_compiler_flag(-fcf-protection SEQ_SEARCH_HAS_CF_PROTECTION)
check_cxx_compiler_flag(-mbranch-protection=standard SEQ_SEARCH_HAS_BRANCH_PROTECTION)
if(SEQ_SEARCH_HAS_CF_PROTECTION)
  seq_search_harden("-f(no-)?cf-protection" -fcf-protection)
elseif(SEQ_SEARCH_HAS_BRANCH_PROTECTION)
  seq_search_harden("-mbranch-protection" -mbranch-protection=standard)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported()
if(NOT given_link_flags MATCHES "relro")
  add_link_options(LINKER:-z,relro)
endif()
if(NOT given_link_flags MATCHES "-z,now|-z now")
  add_link_options(LINKER:-z,now)
endif()
