// SPDX-License-Identifier: MIT
// Compiled several times into one program, each with other target flags,
// as a host that builds some files for a wider processor does; SEARCH
// names each copy.  Every search of the library's header, for every lane
// width, on the lists the host built.  Compiled with CONTROL, the same
// lists read through their own accessors without the library, so that a
// test can tell what the lists bring from what the header does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lists.hpp"
#ifndef CONTROL
#include "seq_search/seq_search.hpp"
#endif

namespace {

template <typename Element, typename Value>
bool two_at(const std::vector<Element>& list, Value two, std::size_t count) {
#ifdef CONTROL
  return list.size() == count + 1 && list.data()[count] == two;
#else
  return seq_search::find(list, two) == count;
#endif
}

}  // namespace

bool SEARCH(const lists& all, std::size_t count) {
  bool right = two_at(all.int8, 2, count) && two_at(all.chars, '\2', count) &&
               two_at(all.uint16, 2, count) && two_at(all.int32, 2, count) &&
               two_at(all.int32, 2.0, count) && two_at(all.uint64, std::uint64_t{2}, count) &&
               two_at(all.floats, 2.0F, count) && two_at(all.doubles, 2.0, count);
#ifndef CONTROL
  const seq_search::integer_array list{all.int32.data(), 1, static_cast<std::int32_t>(count + 1)};
  // Called, and taken by address, which makes the compiler keep a copy.
  using search_function = std::int32_t (*)(const seq_search::integer_array&, std::int32_t);
  const search_function search = &seq_search::sequential_search;
  const auto expected = static_cast<std::int32_t>(count + 1);
  right =
      right && search(list, 2) == expected && seq_search::sequential_search(list, 2) == expected;
#else
  right = right && all.int32.data()[count] == 2;
#endif
  return right;
}
