#include "seq_search/seq_search.hpp"

#include "support/checks.hpp"

namespace seq_search {

using support::natural;
using support::positive;

integer_array as_integer_array(std::span<const std::int32_t> elements) {
  // A span's size always fits the 64-bit signed range the check takes.
  const natural last =
      support::range_check(static_cast<std::int64_t>(elements.size()), support::natural_range);
  return {elements.data(), 1, last};
}

std::int32_t sequential_search(const integer_array& list, std::int32_t value) {
  const natural last_index = support::range_check(list.last, support::natural_range);
  positive counter = support::range_check(list.first, support::positive_range);

  if (counter <= last_index) {
    // Unrolled so that the scan, its index checks included, keeps pace with
    // std::find.
#pragma GCC unroll 8
    while (true) {
      support::index_check(counter, list.first, list.last);
      // counter >= first >= 1 here, so the offset cannot overflow.
      if (list.elements[counter - list.first] == value) {
        return counter;  // the first match: duplicates resolve to the lowest index
      }
      // Leave at the upper bound rather than step past it: the bound may be
      // the largest 32-bit integer.
      if (counter == last_index) {
        break;
      }
      ++counter;
    }
  }
  return 0;  // not found
}

}  // namespace seq_search
