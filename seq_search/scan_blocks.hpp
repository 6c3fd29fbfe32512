// SPDX-License-Identifier: MIT
#pragma once

// The block loop shared by every vector scan and every lane type, written
// in the operations of vectors.hpp and the reads of short_list.hpp, as the
// inline search is.  Each scan_<set>.cpp file is compiled for its own
// instruction set and instantiates the loop on its set's operations,
// through a type of its own in an unnamed namespace.  Nothing of such a
// file may reach the linker as an inline function that other files also
// emit, or the linker could keep the wide copy for every caller: so these
// files use only intrinsics, builtins, always-inlined functions and
// templates instantiated on their own types, which stay local to the file
// (a test reads their symbols).
//
// Every load is of whole vectors inside the list, so none can fault: the
// offsets below are kept within the list by the loop's own conditions.  A
// list of one to eight vectors is read in 2, 4 or 8 reads from both ends
// (short_list.hpp); a longer one as its first vector, tested before
// anything else is read, then blocks, aligned to the vectors where the
// list is aligned to its lanes, then what is left (up to 16 vectors) from
// both ends again.  Elements read twice did not match the first time.
// (The inline find has compared the list's first 16 bytes before it calls
// the library.)

#include <cstddef>
#include <cstdint>

#include "seq_search/scan.hpp"
#include "seq_search/short_list.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// The operations and reads of the instruction sets this file is compiled
// for.
namespace vectors = detail::SEQ_SEARCH_TARGET;

// Summaries merged into one test at a time in a block.  (Merging more
// vectors into one test measured slower when the list is read from the
// level-2 cache.)
inline constexpr std::size_t tested_vectors = 4;

// Vectors read per step of a long list's loop: a 64-byte line's worth of
// summaries, at most 16 vectors.
template <typename Operations>
inline constexpr std::size_t block_reads = Operations::vector_bytes >= 64 ? 16 : 8;

// p, hidden from the compiler as the address of the vectors it has just
// compared, so that the step that finds the first match in a block
// compares them again rather than keep their summaries from the loop:
// keeping them made the loop slower on lists read from the level-2 cache
// (1.45 times wmemchr's time at 100,000 32-bit elements, against 1.0),
// and SSE2's, whose instructions overwrite an operand, a third slower
// everywhere.  Read again, the block is in the level-1 cache.
template <typename Lane>
[[gnu::always_inline]] inline const Lane* read_again(const Lane* p) {
  asm("" : "+r"(p));
  return p;
}

// The `count` elements from `elements`, one to most_reads (8 or 16)
// vectors' worth: 2, 4, 8 or 16 reads from both ends.  The offset of the
// first match, or count.
template <typename Operations, std::size_t most_reads>
[[gnu::always_inline]] inline std::size_t find_in_rest(const typename Operations::lane* elements,
                                                       std::size_t count,
                                                       typename Operations::needle_type needle) {
  static_assert(most_reads == 8 || most_reads == 16);
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  // Each count is at least half its reads' worth: the reads lie end to
  // end, at no cost in arithmetic (a spread of eight took a middle match
  // in 64 32-bit elements from 5.0 to 6.3 ns).
  constexpr auto end_to_end = vectors::spacing::end_to_end;
  if (count <= 2 * lanes) {
    return vectors::find_in_reads<Operations, 2, end_to_end>(elements, count, needle);
  }
  if (count <= 4 * lanes) {
    return vectors::find_in_reads<Operations, 4, end_to_end>(elements, count, needle);
  }
  if (most_reads == 8 || count <= 8 * lanes) {
    return vectors::find_in_reads<Operations, 8, end_to_end>(elements, count, needle);
  }
  return vectors::find_in_reads<Operations, most_reads, end_to_end>(elements, count, needle);
}

// The blocks of a long list from `offset` on, then the rest.  `aligned`:
// every block starts at an address aligned to the vectors, which the
// compiler may then assume.
template <typename Operations, bool aligned>
[[gnu::always_inline]] inline std::size_t find_in_blocks(const typename Operations::lane* elements,
                                                         std::size_t count, std::size_t offset,
                                                         typename Operations::needle_type needle) {
  using lane = typename Operations::lane;
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  constexpr std::size_t reads = block_reads<Operations>;
  constexpr std::size_t block_lanes = reads * lanes;
  // A block is its reads end to end.
  constexpr vectors::read_places block{lanes, block_lanes - lanes};
  // Whole blocks, each ending inside the list.
  while (count - offset >= block_lanes) {
    const lane* at = elements + offset;
    if constexpr (aligned) {
      at = static_cast<const lane*>(__builtin_assume_aligned(at, Operations::vector_bytes));
    }
    if (vectors::has_match<Operations, reads, 0, reads, tested_vectors>(at, block, needle)) {
      return offset +
             vectors::first_match<Operations, reads, 0, reads>(read_again(at), block, needle);
    }
    offset += block_lanes;
  }
  // The rest, fewer than a block's elements: the vector that ends at the
  // last element, or the rest from both ends.
  if (count - offset <= lanes) {
    const std::size_t last_vector = count - lanes;
    const std::uint64_t bits = Operations::bits(Operations::equal(elements + last_vector, needle));
    return bits != 0 ? last_vector + vectors::lowest_lane<Operations>(bits) : count;
  }
  // No match in the rest: offset + (count - offset), the count.
  return offset + find_in_rest<Operations, reads>(elements + offset, count - offset, needle);
}

// A list of more than eight vectors: its first vector, then blocks from
// the next aligned address on, or, when the list is not aligned to its
// lanes (so that no block can be aligned), from its second vector on.  A
// function of its own, reached by a jump: the registers its loop saves
// are then saved only for long lists.
template <typename Operations>
[[gnu::noinline]] std::size_t find_in_long_list(const typename Operations::lane* elements,
                                                std::size_t count,
                                                typename Operations::lane value) noexcept {
  using lane = typename Operations::lane;
  constexpr std::size_t bytes = Operations::vector_bytes;
  const auto needle = Operations::needle(value);
  // The front first: a match there is found before more is read.
  if (const std::uint64_t bits = Operations::bits(Operations::equal(elements, needle)); bits != 0) {
    return vectors::lowest_lane<Operations>(bits);
  }
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(elements);
  if (address % sizeof(lane) == 0) {
    // 1 .. a vector's worth of lanes to the next aligned address.
    const std::size_t to_aligned = (bytes - address % bytes) / sizeof(lane);
    return find_in_blocks<Operations, true>(elements, count, to_aligned, needle);
  }
  return find_in_blocks<Operations, false>(elements, count, vectors::lanes_per_read<Operations>,
                                           needle);
}

// The find of a set's operations: a find_function.  Never inlined, so
// that search_index, which calls it and then turns its offset into an
// index, holds no vector code and so sets up no frame aligned for vectors.
template <typename Operations>
[[gnu::noinline]] std::size_t find_in_list(const typename Operations::lane* elements,
                                           std::size_t count,
                                           typename Operations::lane value) noexcept {
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  if (count < lanes) [[unlikely]] {
    return vectors::find_up_to<typename Operations::narrower, 2>(elements, count, value);
  }
  if (count > 8 * lanes) [[unlikely]] {
    return find_in_long_list<Operations>(elements, count, value);
  }
  return find_in_rest<Operations, 8>(elements, count, Operations::needle(value));
}

// A find of 32-bit lanes answering in indices: an index_search_function.
// An int32_t is read as its unsigned type.
template <find_function<std::uint32_t> find>
std::int32_t search_index(integer_array list, std::int32_t value) noexcept {
  const auto count = static_cast<std::size_t>(std::int64_t{list.last} - list.first) + 1;
  const std::size_t offset = find(reinterpret_cast<const std::uint32_t*>(list.elements), count,
                                  static_cast<std::uint32_t>(value));
  return vectors::index_at(list.first, offset, count);
}

// A table of the finds `find<Lane>`, one for each lane type.
template <template <typename> class find_holder>
constexpr scan_table table_of_finds() {
  scan_table table{};
#define SEQ_SEARCH_DETAIL_FIND_OF(lane, name) table.find_##name = find_holder<lane>::find;
  SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_FIND_OF)
#undef SEQ_SEARCH_DETAIL_FIND_OF
  table.index_search = &search_index<find_holder<std::uint32_t>::find>;
  return table;
}

// A set's finds, from its operations templated on the lane type.
template <template <typename> class Operations>
struct scans_of {
  template <typename Lane>
  struct finds {
    static constexpr find_function<Lane> find = &find_in_list<Operations<Lane>>;
  };
};

// A set's table.
template <template <typename> class Operations>
constexpr scan_table table_of() {
  return table_of_finds<scans_of<Operations>::template finds>();
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
