// SPDX-License-Identifier: MIT
#pragma once

// Every public header includes this first, so that an older language
// standard stops the compile with one clear line; the headers' code is
// compiled only under C++20 or later, so that no other error follows.
#if __cplusplus < 202002L
#error "seq_search needs C++20 or later: compile with -std=c++20 (or a later standard)"
#endif
