// SPDX-License-Identifier: MIT
// Compiled several times into one program, each with other target flags,
// as a host that builds some files for a wider processor does; SEARCH
// names each copy.  Every question of the library's header, for every
// lane width, on the lists the host built, and each predicate called on
// its own.  Compiled with CONTROL, the same lists read through their own
// accessors without the library, so that a test can tell what the lists
// bring from what the header does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lists.hpp"
#ifndef CONTROL
#include "seq_search/seq_search.hpp"
#endif

namespace {

#ifndef CONTROL
// Every question whose answer the list of `count` ones and then a 2
// tells: the 2 is the first and last element above 1, and the only one.
template <typename Element, typename Value>
bool questions_agree(const std::vector<Element>& list, Value one, Value two, Value half,
                     std::size_t count) {
  const std::size_t size = count + 1;
  const Element last = list.data()[count];
  const Value three = static_cast<Value>(two + one);
  return seq_search::find(list, two) == count && seq_search::find_last(list, two) == count &&
         seq_search::find_last(list, one) == (count == 0 ? size : count - 1) &&
         seq_search::count(list, one) == count && seq_search::contains(list, two) &&
         seq_search::find_first_of(list, {three, two}) == count &&
         seq_search::find_first_of(list, {three, two, three, three}) == count &&
         seq_search::find_if(list, seq_search::equal_to{two}) == count &&
         seq_search::find_if(list, seq_search::not_equal_to{one}) == count &&
         seq_search::find_if(list, seq_search::greater_than{one}) == count &&
         seq_search::find_if(list, seq_search::greater_equal{two}) == count &&
         seq_search::find_if(list, seq_search::in_range{two, three}) == count &&
         seq_search::find_if_not(list, seq_search::less_than{two}) == count &&
         seq_search::find_if_not(list, seq_search::less_equal{one}) == count &&
         seq_search::find_if(list, seq_search::greater_than{half}) == count &&
         seq_search::find_if_not(list, seq_search::less_equal{half}) == count &&
         seq_search::equal_to<Value>{two}(last) && seq_search::not_equal_to<Value>{one}(last) &&
         seq_search::less_than<Value>{three}(last) && seq_search::less_equal<Value>{two}(last) &&
         seq_search::greater_than<Value>{half}(last) &&
         seq_search::greater_equal<Value>{two}(last) &&
         seq_search::in_range<Value>{half, three}(last) &&
         !seq_search::less_than<double>{1.5}(last) && seq_search::greater_than<double>{1.5}(last);
}
#endif

template <typename Element, typename Value>
bool two_at(const std::vector<Element>& list, Value two, std::size_t count) {
#ifdef CONTROL
  return list.size() == count + 1 && list.data()[count] == two;
#else
  // A floating-point "half" between one and two where the element type
  // has one; 1 for integers, where greater than 1 is the 2 too.
  const auto one = static_cast<Value>(1);
  const auto half = static_cast<Value>(static_cast<Value>(3) / static_cast<Value>(2));
  return questions_agree(list, one, two, half, count);
#endif
}

}  // namespace

bool SEARCH(const lists& all, std::size_t count) {
  bool right = two_at(all.int8, std::int8_t{2}, count) && two_at(all.chars, '\2', count) &&
               two_at(all.uint16, std::uint16_t{2}, count) &&
               two_at(all.int32, std::int32_t{2}, count) && two_at(all.int32, 2.0, count) &&
               two_at(all.uint64, std::uint64_t{2}, count) && two_at(all.floats, 2.0F, count) &&
               two_at(all.floats, 2.0, count) && two_at(all.doubles, 2.0, count);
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
