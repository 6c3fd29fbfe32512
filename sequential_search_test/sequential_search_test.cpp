// SPDX-License-Identifier: MIT
#include "sequential_search_test/sequential_search_test.hpp"

#include <array>
#include <cstdint>

#include "seq_search/seq_search.hpp"
#include "support/checks.hpp"
#include "support/errors.hpp"
#include "support/text_io.hpp"

namespace {

using support::natural;

// Storage for list(1) .. list(10); left uninitialised, since only the
// elements that were entered are ever read.
constexpr std::int32_t list_first = 1;
constexpr std::int32_t list_last = 10;
using list_type = std::array<std::int32_t, list_last - list_first + 1>;

std::int32_t& element(list_type& list, std::int32_t index) {
  return list[static_cast<std::size_t>(index - list_first)];
}

// Reads list(index) until a number is accepted.  A rejection shows, and
// consumes, the character that follows what the failed read took (the
// first character of the next line if the number ended its line).
void get_element(list_type& list, std::int32_t index) {
  for (;;) {
    try {
      text_io::get(element(list, index));
      return;
    } catch (const support::data_error&) {
      char dummy = 0;
      text_io::get(dummy);
      text_io::put(" value '");
      text_io::put(dummy);
      text_io::put_line("' that you entered was not valid ");
      text_io::put(" please re-enter ");
    }
  }
}

// Asks for the count and reads that many elements into list(1) ..
// list(count); returns the count.
natural get_list(list_type& list) {
  text_io::put("Enter number of test elements (0-10): ");
  std::int32_t answer = 0;
  text_io::get(answer);
  const natural count = support::range_check(answer, support::natural_range);

  text_io::put_line("Enter the test elements in order, one per line.");
  // The index check stops the loop at 11, long before index could overflow.
  for (std::int32_t index = 1; index <= count; ++index) {
    support::index_check(index, list_first, list_last);
    get_element(list, index);
  }
  return count;
}

}  // namespace

void sequential_search_test() {
  list_type list;  // filled by get_list
  const natural num_elements = get_list(list);

  text_io::put("Input value for which to search: ");
  std::int32_t search_value = 0;
  text_io::get(search_value);

  // The slice list(1 .. num_elements), a view over the same storage.
  if (num_elements >= list_first) {
    (void)support::range_check(num_elements, {list_first, list_last});
    support::index_check(num_elements, list_first, list_last);
  }
  const seq_search::integer_array slice{list.data(), list_first, num_elements};
  const natural location = seq_search::sequential_search(slice, search_value);

  if (location != 0) {
    text_io::put("Search value found at location: ");
    text_io::put(location, 2);
  } else {
    text_io::put("Search value not found in list.");
  }
  text_io::new_line(2);
}
