/* SPDX-License-Identifier: MIT */
#ifndef SEQ_SEARCH_SEQ_SEARCH_H
#define SEQ_SEARCH_SEQ_SEARCH_H

/*
 * The search library from C (C11 or later) and from any language's
 * foreign-function interface: plain functions on a pointer and a length.
 *
 * seq_search_find_TYPE(elements, count, value) is the offset, from 0, of
 * the first of the `count` elements from `elements` equal to `value`, or
 * `count` when none is (so 0 for an empty list; `elements` may then be
 * NULL).  The comparison is C's `==`: a NaN is never found, and -0.0 finds
 * 0.0.  The list may start at any address, even one that is not a
 * multiple of its elements' alignment, and nothing outside it is read.
 *
 * seq_search_parallel_find_TYPE(elements, count, value, max_threads) is
 * the same answer, searched on up to `max_threads` threads (0: as many as
 * the OpenMP runtime allows) when the list is long; in a library built
 * without the parallel search, the sequential search.
 *
 * No function fails, raises or allocates: none has an error to report.
 * Link with the library (-lseq_search, and with a static library the C++
 * runtime too: pkg-config --libs --static seq_search, then -lstdc++).
 */

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define SEQ_SEARCH_C_EXPORT __attribute__((visibility("default")))
#else
#define SEQ_SEARCH_C_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Each element type, and the name its functions end with. */
#define SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(X) \
  X(int8_t, int8)                               \
  X(uint8_t, uint8)                             \
  X(int16_t, int16)                             \
  X(uint16_t, uint16)                           \
  X(int32_t, int32)                             \
  X(uint32_t, uint32)                           \
  X(int64_t, int64)                             \
  X(uint64_t, uint64)                           \
  X(float, float)                               \
  X(double, double)

#define SEQ_SEARCH_DETAIL_C_FINDS(type, name)                                                    \
  SEQ_SEARCH_C_EXPORT size_t seq_search_find_##name(const type* elements, size_t count,          \
                                                    type value);                                 \
  SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_##name(const type* elements, size_t count, \
                                                             type value, unsigned max_threads);
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_DETAIL_C_FINDS)
#undef SEQ_SEARCH_DETAIL_C_FINDS

/* The version of the library the program runs with, "MAJOR.MINOR.PATCH". */
SEQ_SEARCH_C_EXPORT const char* seq_search_version(void);

/* The instruction set whose scans search long lists now: "AVX-512",
 * "AVX2", "SSE2", "NEON" or "portable". */
SEQ_SEARCH_C_EXPORT const char* seq_search_instruction_set(void);

#ifdef __cplusplus
}
#endif

#endif /* SEQ_SEARCH_SEQ_SEARCH_H */
