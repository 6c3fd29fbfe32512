/* SPDX-License-Identifier: MIT */
#ifndef SEQ_SEARCH_SEQ_SEARCH_H
#define SEQ_SEARCH_SEQ_SEARCH_H

/*
 * The search library from C (C11 or later) and any foreign-function
 * interface: for each element type TYPE (int8, uint8, int16, uint16,
 * int32, uint32, int64, uint64, float, double), functions of the `count`
 * elements from `elements` (NULL when count is 0).  An offset is from 0,
 * and `count` means none.
 *
 *   seq_search_find_TYPE(elements, count, value)
 *     the offset of the first element equal to value, or count;
 *   seq_search_find_last_TYPE(elements, count, value)
 *     the offset of the last, or count;
 *   seq_search_count_TYPE(elements, count, value)
 *     how many are equal to it;
 *   seq_search_contains_TYPE(elements, count, value)
 *     1 when one is, else 0;
 *   seq_search_find_if_TYPE(elements, count, comparison, value)
 *     the offset of the first element e for which `e OP value` holds,
 *     OP the comparison named (SEQ_SEARCH_LESS: e < value, ...), or count;
 *     a comparison that is none of the six holds for no element;
 *   seq_search_find_in_range_TYPE(elements, count, low, high)
 *     the offset of the first element with low <= e && e <= high, or
 *     count;
 *   seq_search_find_first_of_TYPE(elements, count, values, value_count)
 *     the offset of the first element equal to any of the value_count
 *     values from `values` (NULL when value_count is 0), or count;
 *   seq_search_parallel_find_TYPE(elements, count, value, max_threads)
 *     find's answer, searched on up to `max_threads` threads (0: as many
 *     as the OpenMP runtime allows) when the list is long; in a library
 *     built without the parallel search, the sequential search.
 *
 * The comparisons are C's own: a NaN equals nothing and is less than
 * nothing, and -0.0 equals 0.0.  The list may start at any address, even
 * one that is not a multiple of its elements' alignment, and nothing
 * outside it is read.
 *
 * No function raises or allocates.  Link with the library (-lseq_search,
 * and with a static library the C++ runtime too: pkg-config --libs
 * --static seq_search, then -lstdc++).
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

/* Each element type and its functions' suffix, for the library's own
 * definitions and tests. */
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

/* The comparisons of seq_search_find_if_TYPE.  (A typedef: C has no
 * `using`.) */
/* NOLINTNEXTLINE(modernize-use-using) */
typedef enum seq_search_comparison {
  SEQ_SEARCH_EQUAL = 0,         /* e == value */
  SEQ_SEARCH_NOT_EQUAL = 1,     /* e != value */
  SEQ_SEARCH_LESS = 2,          /* e < value */
  SEQ_SEARCH_LESS_EQUAL = 3,    /* e <= value */
  SEQ_SEARCH_GREATER = 4,       /* e > value */
  SEQ_SEARCH_GREATER_EQUAL = 5  /* e >= value */
} seq_search_comparison;

/* clang-format off: one declaration a line, so that each name is found by grep. */
SEQ_SEARCH_C_EXPORT size_t seq_search_find_int8(const int8_t* elements, size_t count, int8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_uint8(const uint8_t* elements, size_t count, uint8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_int16(const int16_t* elements, size_t count, int16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_uint16(const uint16_t* elements, size_t count, uint16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_int32(const int32_t* elements, size_t count, int32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_uint32(const uint32_t* elements, size_t count, uint32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_int64(const int64_t* elements, size_t count, int64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_uint64(const uint64_t* elements, size_t count, uint64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_float(const float* elements, size_t count, float value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_double(const double* elements, size_t count, double value);

SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_int8(const int8_t* elements, size_t count, int8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_uint8(const uint8_t* elements, size_t count, uint8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_int16(const int16_t* elements, size_t count, int16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_uint16(const uint16_t* elements, size_t count, uint16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_int32(const int32_t* elements, size_t count, int32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_uint32(const uint32_t* elements, size_t count, uint32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_int64(const int64_t* elements, size_t count, int64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_uint64(const uint64_t* elements, size_t count, uint64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_float(const float* elements, size_t count, float value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_last_double(const double* elements, size_t count, double value);

SEQ_SEARCH_C_EXPORT size_t seq_search_count_int8(const int8_t* elements, size_t count, int8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_uint8(const uint8_t* elements, size_t count, uint8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_int16(const int16_t* elements, size_t count, int16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_uint16(const uint16_t* elements, size_t count, uint16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_int32(const int32_t* elements, size_t count, int32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_uint32(const uint32_t* elements, size_t count, uint32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_int64(const int64_t* elements, size_t count, int64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_uint64(const uint64_t* elements, size_t count, uint64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_float(const float* elements, size_t count, float value);
SEQ_SEARCH_C_EXPORT size_t seq_search_count_double(const double* elements, size_t count, double value);

SEQ_SEARCH_C_EXPORT int seq_search_contains_int8(const int8_t* elements, size_t count, int8_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_uint8(const uint8_t* elements, size_t count, uint8_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_int16(const int16_t* elements, size_t count, int16_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_uint16(const uint16_t* elements, size_t count, uint16_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_int32(const int32_t* elements, size_t count, int32_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_uint32(const uint32_t* elements, size_t count, uint32_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_int64(const int64_t* elements, size_t count, int64_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_uint64(const uint64_t* elements, size_t count, uint64_t value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_float(const float* elements, size_t count, float value);
SEQ_SEARCH_C_EXPORT int seq_search_contains_double(const double* elements, size_t count, double value);

SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_int8(const int8_t* elements, size_t count, seq_search_comparison comparison, int8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_uint8(const uint8_t* elements, size_t count, seq_search_comparison comparison, uint8_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_int16(const int16_t* elements, size_t count, seq_search_comparison comparison, int16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_uint16(const uint16_t* elements, size_t count, seq_search_comparison comparison, uint16_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_int32(const int32_t* elements, size_t count, seq_search_comparison comparison, int32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_uint32(const uint32_t* elements, size_t count, seq_search_comparison comparison, uint32_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_int64(const int64_t* elements, size_t count, seq_search_comparison comparison, int64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_uint64(const uint64_t* elements, size_t count, seq_search_comparison comparison, uint64_t value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_float(const float* elements, size_t count, seq_search_comparison comparison, float value);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_if_double(const double* elements, size_t count, seq_search_comparison comparison, double value);

SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_int8(const int8_t* elements, size_t count, int8_t low, int8_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_uint8(const uint8_t* elements, size_t count, uint8_t low, uint8_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_int16(const int16_t* elements, size_t count, int16_t low, int16_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_uint16(const uint16_t* elements, size_t count, uint16_t low, uint16_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_int32(const int32_t* elements, size_t count, int32_t low, int32_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_uint32(const uint32_t* elements, size_t count, uint32_t low, uint32_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_int64(const int64_t* elements, size_t count, int64_t low, int64_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_uint64(const uint64_t* elements, size_t count, uint64_t low, uint64_t high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_float(const float* elements, size_t count, float low, float high);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_in_range_double(const double* elements, size_t count, double low, double high);

SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_int8(const int8_t* elements, size_t count, const int8_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_uint8(const uint8_t* elements, size_t count, const uint8_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_int16(const int16_t* elements, size_t count, const int16_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_uint16(const uint16_t* elements, size_t count, const uint16_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_int32(const int32_t* elements, size_t count, const int32_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_uint32(const uint32_t* elements, size_t count, const uint32_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_int64(const int64_t* elements, size_t count, const int64_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_uint64(const uint64_t* elements, size_t count, const uint64_t* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_float(const float* elements, size_t count, const float* values, size_t value_count);
SEQ_SEARCH_C_EXPORT size_t seq_search_find_first_of_double(const double* elements, size_t count, const double* values, size_t value_count);

SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_int8(const int8_t* elements, size_t count, int8_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_uint8(const uint8_t* elements, size_t count, uint8_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_int16(const int16_t* elements, size_t count, int16_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_uint16(const uint16_t* elements, size_t count, uint16_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_int32(const int32_t* elements, size_t count, int32_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_uint32(const uint32_t* elements, size_t count, uint32_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_int64(const int64_t* elements, size_t count, int64_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_uint64(const uint64_t* elements, size_t count, uint64_t value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_float(const float* elements, size_t count, float value, unsigned max_threads);
SEQ_SEARCH_C_EXPORT size_t seq_search_parallel_find_double(const double* elements, size_t count, double value, unsigned max_threads);

/* clang-format on */

/* Makes later searches use no wider instruction set than `name`, one of
 * "AVX-512", "AVX2", "SSE2", "NEON" and "portable": 0, or -1 (changing
 * nothing) for NULL or another name.  Thread-safe, at any time. */
SEQ_SEARCH_C_EXPORT int seq_search_limit_instruction_set(const char* name);

/* The version of the library the program runs with, "MAJOR.MINOR.PATCH". */
SEQ_SEARCH_C_EXPORT const char* seq_search_version(void);

/* The instruction set whose scans search long lists now: "AVX-512",
 * "AVX2", "SSE2", "NEON" or "portable". */
SEQ_SEARCH_C_EXPORT const char* seq_search_instruction_set(void);

#ifdef __cplusplus
}
#endif

#endif /* SEQ_SEARCH_SEQ_SEARCH_H */
