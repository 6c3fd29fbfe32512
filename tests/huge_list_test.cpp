// SPDX-License-Identifier: MIT
// A list of more than 2^32 elements: bytes of a read-only mapping of zero
// pages, one set near the end.  Every offset is 64-bit, so the match is
// found where it is, not 2^32 elements earlier.
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "seq_search/seq_search.hpp"

namespace {

constexpr std::size_t count = (std::size_t{1} << 32) + 8192;
constexpr std::size_t match = (std::size_t{1} << 32) + 4321;

class huge_list : public testing::Test {
 protected:
  void SetUp() override {
    void* mapped = mmap(nullptr, count, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) {
      GTEST_SKIP() << "no room for a mapping of " << count << " bytes";
    }
    bytes_ = static_cast<std::uint8_t*>(mapped);
    // Read through the kernel's huge zero page where it has one: a
    // thousandth of the page faults of 4-kilobyte pages.
    (void)madvise(bytes_, count, MADV_HUGEPAGE);
    bytes_[match] = 1;
    ASSERT_EQ(mprotect(bytes_, count, PROT_READ), 0);
  }
  void TearDown() override {
    if (bytes_ != nullptr) {
      munmap(bytes_, count);
    }
  }

  [[nodiscard]] std::span<const std::uint8_t> list() const { return {bytes_, count}; }

 private:
  std::uint8_t* bytes_ = nullptr;
};

TEST_F(huge_list, the_match_is_found_past_two_to_the_32) {
  EXPECT_EQ(seq_search::find(list(), 1), match);
  EXPECT_EQ(seq_search::find(list(), 2), count);
}

#if SEQ_SEARCH_PARALLEL
TEST_F(huge_list, in_parallel_too) {
  EXPECT_EQ(seq_search::find(seq_search::parallel, list(), 1), match);
}
#endif

}  // namespace
