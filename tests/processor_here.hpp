// SPDX-License-Identifier: MIT
#pragma once

// What the tests expect of the processor they run on, asked of it
// directly rather than of the library.

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace test_support {

// Whether this processor runs the library's AVX-512 scans: AVX-512's
// foundation and its byte and word instructions, AVX2 and LZCNT.
inline bool runs_avx512_scans() {
#if defined(__x86_64__)
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  const bool lzcnt =
      __get_cpuid(0x80000001U, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_LZCNT) != 0;
  return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
         __builtin_cpu_supports("avx2") != 0 && lzcnt;
#else
  return false;
#endif
}

}  // namespace test_support
