# SPDX-License-Identifier: MIT
# The protections Debian builds its own packages with: stack protector,
# fortified libc calls (they need optimisation), control-flow protection,
# format checks, position-independent executables and read-only
# relocations resolved at load time.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

add_compile_options(
  -fstack-protector-strong
  -Wformat -Werror=format-security
  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
check_cxx_compiler_flag(-fcf-protection SEQ_SEARCH_HAS_CF_PROTECTION)
if(SEQ_SEARCH_HAS_CF_PROTECTION)
  add_compile_options(-fcf-protection)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported()
add_link_options(LINKER:-z,relro LINKER:-z,now)
