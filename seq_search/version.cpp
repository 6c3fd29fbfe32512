// SPDX-License-Identifier: MIT
#include "seq_search/version.hpp"

namespace seq_search::inline v1 {

// The library's own version, from the headers it was built with.
const char* version() noexcept { return SEQ_SEARCH_VERSION_STRING; }

}  // namespace seq_search::inline v1
