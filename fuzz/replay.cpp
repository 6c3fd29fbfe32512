// SPDX-License-Identifier: MIT
// A fuzzer's entry run once on each file of the directories given, as
// libFuzzer runs its corpus, for builds without libFuzzer: so the inputs a
// fuzzer once kept are checked by every test run.  Exits 1, naming the
// input, if the entry aborts (the fuzzers abort on a wrong answer); 2 when
// a directory holds no input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  for (int argument = 1; argument < argc; ++argument) {
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[argument])) {
      if (!entry.is_regular_file()) {
        continue;
      }
      std::ifstream file(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(file),
                                            std::istreambuf_iterator<char>()};
      std::fprintf(stderr, "%s\n", entry.path().c_str());
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++inputs;
    }
    if (inputs == 0) {
      std::fprintf(stderr, "no input in %s\n", argv[argument]);
      return 2;
    }
    std::printf("%zu inputs of %s\n", inputs, argv[argument]);
  }
  return 0;
}
