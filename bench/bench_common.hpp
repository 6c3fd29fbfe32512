// SPDX-License-Identifier: MIT
#pragma once

// What the search benchmarks share: the lists they search, timing a batch
// of calls, keeping the medians of the repetitions for a table, and naming
// the processor.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

static_assert(sizeof(wchar_t) == sizeof(std::int32_t) && static_cast<wchar_t>(-1) < 0,
              "wmemchr must scan 32-bit signed elements");

// What the lists hold, and the value the searches look for.
inline constexpr std::int32_t filler = 1;
inline constexpr std::int32_t target = 7;

// Where every list starts: 16 bytes past a 64-byte line, as the heap may
// place any block (it aligns to 16 bytes).  The same for every list, so
// that no list is faster or slower than another for its placement alone:
// a line-aligned list would flatter scans whose reads are not aligned.
inline constexpr std::size_t line_bytes = 64;
inline constexpr std::size_t past_line = 16;

template <typename T>
struct placed_allocator {
  using value_type = T;
  placed_allocator() = default;
  template <typename U>
  explicit placed_allocator(const placed_allocator<U>& /*other*/) {}

  T* allocate(std::size_t count) {
    auto* line = static_cast<std::byte*>(
        ::operator new (count * sizeof(T) + line_bytes, std::align_val_t{line_bytes}));
    return reinterpret_cast<T*>(line + past_line);
  }
  void deallocate(T* elements, std::size_t /*count*/) {
    ::operator delete (reinterpret_cast<std::byte*>(elements) - past_line,
                       std::align_val_t{line_bytes});
  }
  friend bool operator==(const placed_allocator&, const placed_allocator&) = default;
};

template <typename T>
using list = std::vector<T, placed_allocator<T>>;

// Frees a line allocated with line_bytes' alignment, for a unique_ptr.
struct line_delete {
  void operator()(std::byte* line) const { ::operator delete (line, std::align_val_t{line_bytes}); }
};

// The C library's scan for bytes (memchr) and 32-bit signed integers
// (wmemchr): the offset of the first of `count` elements equal to
// `value`, or count.
template <typename T>
requires(sizeof(T) == 1 || std::is_same_v<T, std::int32_t>) std::size_t
    c_library_find(const T* elements, std::size_t count, T value) {
  if constexpr (sizeof(T) == 1) {
    const void* found = std::memchr(elements, value, count);
    return found == nullptr ? count
                            : static_cast<std::size_t>(static_cast<const T*>(found) - elements);
  } else {
    const auto* wide = reinterpret_cast<const wchar_t*>(elements);
    const wchar_t* found = std::wmemchr(wide, static_cast<wchar_t>(value), count);
    return found == nullptr ? count : static_cast<std::size_t>(found - wide);
  }
}

// `size` elements equal to `filler`, with `target` at offset `match_at`
// (none when that is `size` or more), placed as above.  Made once per
// element type, size and place and shared, so that every contender reads
// the very same memory (page and cache placement otherwise differ).
template <typename T = std::int32_t>
const list<T>& list_of(std::int64_t size, std::int64_t match_at) {
  static std::map<std::pair<std::int64_t, std::int64_t>, list<T>> made;
  list<T>& values = made[{size, match_at}];
  if (values.empty()) {
    values.assign(static_cast<std::size_t>(size), T{filler});
    if (match_at < size) {
      values[static_cast<std::size_t>(match_at)] = T{target};
    }
  }
  return values;
}

// Where a list holds the value: at its first element, a quarter of the
// way in, in the middle, at its last element, or nowhere.
enum class place { first, quarter, middle, last, none };
inline constexpr place places[] = {place::first, place::quarter, place::middle, place::last,
                                   place::none};

inline const char* name_of(place where) {
  constexpr const char* names[] = {"first", "quarter", "middle", "last", "none"};
  return names[static_cast<int>(where)];
}

// The offset of the match in a list of `size` elements (`size` for none).
inline std::int64_t match_offset(std::int64_t size, place where) {
  switch (where) {
    case place::first:
      return 0;
    case place::quarter:
      return size / 4;
    case place::middle:
      return size / 2;
    case place::last:
      return size - 1;
    case place::none:
      break;
  }
  return size;
}

// Seconds taken by `calls` calls of `search`.  Never inlined: each
// contender's loop is a function of its own, placed apart from the others.
template <typename Search>
[[gnu::noinline]] double time_calls(std::int64_t calls, Search search) {
  const auto start = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; i < calls; ++i) {
    benchmark::DoNotOptimize(search());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Medians by shape and size, then counter name.
using medians = std::map<std::string, std::map<std::string, double>>;

// The console report, and the medians kept for the table.
class median_keeper : public benchmark::ConsoleReporter {
 public:
  explicit median_keeper(medians& kept) : kept_(kept) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        auto& figures =
            kept_[run.run_name.function_name.substr(run.run_name.function_name.find('/') + 1) +
                  "/" + run.run_name.args];
        for (const auto& [name, counter] : run.counters) {
          figures[name] = counter.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  medians& kept_;
};

// Pins the process to the highest-numbered processor it may use, so that
// the run is not moved between processors; false when it cannot.
inline bool pin_to_one_processor() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
    return false;
  }
  for (std::size_t cpu = CPU_SETSIZE; cpu-- > 0;) {
    if (CPU_ISSET(cpu, &allowed)) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      if (sched_setaffinity(0, sizeof one, &one) != 0) {
        return false;
      }
      std::printf("pinned to processor %zu\n", cpu);
      return true;
    }
  }
  return false;
}

inline std::string processor_model() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.starts_with("model name")) {
      return line.substr(line.find(':') + 2);
    }
  }
  return "unknown";
}

inline std::string time_text(double ns) {
  char text[32];
  if (ns >= 1e6) {
    std::snprintf(text, sizeof text, "%.1f ms", ns / 1e6);
  } else if (ns >= 1e3) {
    std::snprintf(text, sizeof text, "%.1f us", ns / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f ns", ns);
  }
  return text;
}

// Runs the registered benchmarks as the command line says, then prints the
// table of their medians; the exit status.
inline int run_and_tabulate(int argc, char** argv, void (*print_table)(const medians&)) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  medians kept;
  median_keeper reporter(kept);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  print_table(kept);
  return 0;
}

}  // namespace bench
