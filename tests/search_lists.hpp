// SPDX-License-Identifier: MIT
#pragma once

// Lists for the search tests: a plain reference search, lists with
// matches where a test wants them, and storage between unreadable pages.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

// The index of the first element equal to value, or 0, plainly.
inline std::int32_t reference(const std::vector<std::int32_t>& elements, std::int32_t first,
                              std::int32_t value) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i] == value) {
      return first + static_cast<std::int32_t>(i);
    }
  }
  return 0;
}

// Elements that differ from `value` in one bit each (so a scan that
// compares too little of an element is caught), with value itself at
// `match` (0-based; none when match >= count) and again at every third
// place after it.
inline std::vector<std::int32_t> list_with_match(std::int32_t count, std::int32_t match,
                                                 std::int32_t value) {
  std::vector<std::int32_t> elements(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const auto bit = static_cast<std::uint32_t>(1) << (i % 32);
    elements[static_cast<std::size_t>(i)] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(value) ^ bit);
    if (i == match || (i > match && (i - match) % 3 == 0)) {
      elements[static_cast<std::size_t>(i)] = value;
    }
  }
  return elements;
}

// A page of elements between two unreadable pages: a list placed against
// either guard faults if a scan reads a single element outside it.
class guarded_page {
 public:
  guarded_page() {
    void* mapped =
        mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
      throw std::runtime_error("mmap failed");
    }
    base_ = static_cast<char*>(mapped);
    if (mprotect(base_, page_, PROT_NONE) != 0 ||
        mprotect(base_ + 2 * page_, page_, PROT_NONE) != 0) {
      throw std::runtime_error("mprotect failed");
    }
  }
  guarded_page(const guarded_page&) = delete;
  guarded_page& operator=(const guarded_page&) = delete;
  ~guarded_page() { munmap(base_, 3 * page_); }

  // Room for `count` elements right after the lower guard, or right before
  // the upper one, holding `elements`.
  template <typename T>
  T* after_lower_guard(const std::vector<T>& elements) {
    return place(base_ + page_, elements);
  }
  template <typename T>
  T* before_upper_guard(const std::vector<T>& elements) {
    return place(base_ + 2 * page_ - elements.size() * sizeof(T), elements);
  }

  // The same, `shift` bytes further from the guard: a list that starts
  // inside its elements' alignment (as in a byte buffer or a packed
  // record), as near the guard as it can be.  Read it through copies.
  template <typename T>
  const T* after_lower_guard(const std::vector<T>& elements, std::size_t shift) {
    return place(base_ + page_ + shift, elements);
  }
  template <typename T>
  const T* before_upper_guard(const std::vector<T>& elements, std::size_t shift) {
    return place(base_ + 2 * page_ - elements.size() * sizeof(T) - shift, elements);
  }

  // How many elements of type T fit between the guards.
  template <typename T = std::int32_t>
  [[nodiscard]] std::size_t capacity() const {
    return page_ / sizeof(T);
  }

 private:
  template <typename T>
  static T* place(char* at, const std::vector<T>& elements) {
    if (!elements.empty()) {  // an empty vector's data() may be null
      std::memcpy(at, elements.data(), elements.size() * sizeof(T));
    }
    return reinterpret_cast<T*>(at);
  }

  std::size_t page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  char* base_ = nullptr;
};
