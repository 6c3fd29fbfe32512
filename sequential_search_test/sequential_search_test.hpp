// SPDX-License-Identifier: MIT
#pragma once

// The dialogue: asks for the number of elements (0 to 10), reads them,
// asks for a value and writes the 1-based position of its first
// occurrence, or that it is not in the list.  Reads and writes through
// text_io's standard files; every error but a malformed element escapes.
void sequential_search_test();
