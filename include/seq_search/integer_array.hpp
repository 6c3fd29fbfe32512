// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <cstdint>

namespace seq_search::inline v1 {

// A read-only view of integers that carries its own index bounds: it holds
// list(first) .. list(last) and is empty when last < first.  `elements`
// points at the element of index `first`; nothing is copied or owned, so
// bounds 2147483645 to 2147483647 need only three elements of storage:
//
//   seq_search::integer_array list{elements, first, last};
struct integer_array {
  const std::int32_t* elements;
  std::int32_t first;
  std::int32_t last;
};

}  // namespace seq_search::inline v1

#endif  // C++20
