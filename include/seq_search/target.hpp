// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

// SEQ_SEARCH_TARGET: a namespace name that spells out the instruction sets
// this translation unit is compiled for, from the compiler's predefined
// macros, as in target_x86_avx2_popcnt_bmi.  The header code whose machine
// code depends on them (the inline search) sits in that namespace, so that
// objects compiled with different target flags never share a copy of it:
// the linker cannot take a copy built with -mavx2 for a caller built
// without.  That code is also always inlined, so that a copy exists at all
// only where its address is taken.
//
// x86's sets from SSE2 to AVX-512F each come with all those before them
// (the compilers turn a set off with the sets before it), so the widest
// names them all; the others are named one by one.  Those left undefined
// are empty (below).
#if defined(__x86_64__) || defined(__i386__)
#define SEQ_SEARCH_DETAIL_BASE target_x86
#if defined(__AVX512F__)
#define SEQ_SEARCH_DETAIL_F1 _avx512f
#elif defined(__AVX2__)
#define SEQ_SEARCH_DETAIL_F1 _avx2
#elif defined(__AVX__)
#define SEQ_SEARCH_DETAIL_F1 _avx
#elif defined(__SSE4_2__)
#define SEQ_SEARCH_DETAIL_F1 _sse42
#elif defined(__SSE4_1__)
#define SEQ_SEARCH_DETAIL_F1 _sse41
#elif defined(__SSSE3__)
#define SEQ_SEARCH_DETAIL_F1 _ssse3
#elif defined(__SSE3__)
#define SEQ_SEARCH_DETAIL_F1 _sse3
#elif defined(__SSE2__)
#define SEQ_SEARCH_DETAIL_F1 _sse2
#endif
#if defined(__POPCNT__)
#define SEQ_SEARCH_DETAIL_F2 _popcnt
#endif
#if defined(__BMI__)
#define SEQ_SEARCH_DETAIL_F3 _bmi
#endif
#if defined(__BMI2__)
#define SEQ_SEARCH_DETAIL_F4 _bmi2
#endif
#if defined(__LZCNT__)
#define SEQ_SEARCH_DETAIL_F5 _lzcnt
#endif
#if defined(__AVX512BW__)
#define SEQ_SEARCH_DETAIL_F6 _avx512bw
#endif
#if defined(__AVX512VL__)
#define SEQ_SEARCH_DETAIL_F7 _avx512vl
#endif
#if defined(__AVX512DQ__)
#define SEQ_SEARCH_DETAIL_F8 _avx512dq
#endif
#elif defined(__aarch64__)
#define SEQ_SEARCH_DETAIL_BASE target_aarch64
#if defined(__ARM_FEATURE_SVE)
#define SEQ_SEARCH_DETAIL_F1 _sve
#endif
#if defined(__ARM_FEATURE_SVE2)
#define SEQ_SEARCH_DETAIL_F2 _sve2
#endif
#elif defined(__s390x__)
#define SEQ_SEARCH_DETAIL_BASE target_s390x
#if defined(__VX__)
#define SEQ_SEARCH_DETAIL_F1 _vx
#endif
#else
#define SEQ_SEARCH_DETAIL_BASE target_other
#endif

#ifndef SEQ_SEARCH_DETAIL_F1
#define SEQ_SEARCH_DETAIL_F1
#endif
#ifndef SEQ_SEARCH_DETAIL_F2
#define SEQ_SEARCH_DETAIL_F2
#endif
#ifndef SEQ_SEARCH_DETAIL_F3
#define SEQ_SEARCH_DETAIL_F3
#endif
#ifndef SEQ_SEARCH_DETAIL_F4
#define SEQ_SEARCH_DETAIL_F4
#endif
#ifndef SEQ_SEARCH_DETAIL_F5
#define SEQ_SEARCH_DETAIL_F5
#endif
#ifndef SEQ_SEARCH_DETAIL_F6
#define SEQ_SEARCH_DETAIL_F6
#endif
#ifndef SEQ_SEARCH_DETAIL_F7
#define SEQ_SEARCH_DETAIL_F7
#endif
#ifndef SEQ_SEARCH_DETAIL_F8
#define SEQ_SEARCH_DETAIL_F8
#endif

// The base and the suffixes, expanded, then pasted together.
#define SEQ_SEARCH_DETAIL_PASTE_(base, f1, f2, f3, f4, f5, f6, f7, f8) \
  base##f1##f2##f3##f4##f5##f6##f7##f8
#define SEQ_SEARCH_DETAIL_PASTE(...) SEQ_SEARCH_DETAIL_PASTE_(__VA_ARGS__)
#define SEQ_SEARCH_TARGET                                                                     \
  SEQ_SEARCH_DETAIL_PASTE(SEQ_SEARCH_DETAIL_BASE, SEQ_SEARCH_DETAIL_F1, SEQ_SEARCH_DETAIL_F2, \
                          SEQ_SEARCH_DETAIL_F3, SEQ_SEARCH_DETAIL_F4, SEQ_SEARCH_DETAIL_F5,   \
                          SEQ_SEARCH_DETAIL_F6, SEQ_SEARCH_DETAIL_F7, SEQ_SEARCH_DETAIL_F8)
