// SPDX-License-Identifier: MIT
// Must not compile: the console layer is not part of the library, so a
// consumer of the library cannot see its header.
#include "support/text_io.hpp"

int main() { return 0; }
