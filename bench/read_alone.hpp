// SPDX-License-Identifier: MIT
#pragma once

// The ceiling of every scan: a list read alone, as whole aligned vectors
// of one width OR-ed together, with no comparison and no test.  No scan
// that reads every byte with vectors of that width runs faster, so a
// scan's time over this one's says how much of its time is more than
// reading.

#include <cstddef>
#include <string_view>

namespace bench {

// Reads the whole aligned `vector_bytes`-byte vectors (16, 32 or 64; 16
// for any other width) of the `size` bytes from `bytes`; a value made of
// them, for the caller to keep.
std::size_t read_alone(const void* bytes, std::size_t size, std::size_t vector_bytes);

// The width of the vectors of the library's instruction set of that name
// (16 for the portable scan, which reads no vectors).
std::size_t vector_bytes_of(std::string_view instruction_set);

}  // namespace bench
