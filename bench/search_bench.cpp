// sequential_search against std::find and wmemchr over the same values:
// 10 to 1,000,000 elements, with no match, the match at the end or in the
// middle.  Run with repetitions (make bench interleaves them); after the
// usual report it prints the processor, the instruction set the library
// chose, and a table of the medians with the ratios of sequential_search
// to each contender.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

static_assert(sizeof(wchar_t) == sizeof(std::int32_t), "wmemchr must scan 32-bit elements");

constexpr std::int32_t filler = 1;
constexpr std::int32_t target = 7;

enum class shape { no_match, match_at_end, match_in_middle };
const std::pair<shape, const char*> shapes[] = {{shape::no_match, "no_match"},
                                                {shape::match_at_end, "match_at_end"},
                                                {shape::match_in_middle, "match_in_middle"}};
const std::int64_t sizes[] = {10, 100, 1000, 10000, 100000, 1000000};

// Elements all equal to `filler`, with `target` placed as the shape says.
// Made once per shape and size and shared, so that every contender scans
// the very same memory (page and cache placement otherwise differ).
template <typename Element>
const std::vector<Element>& elements(std::int64_t size, shape where) {
  static std::map<std::pair<std::int64_t, shape>, std::vector<Element>> made;
  std::vector<Element>& values = made[{size, where}];
  if (values.empty()) {
    values.assign(static_cast<std::size_t>(size), filler);
    if (where == shape::match_at_end) {
      values.back() = target;
    } else if (where == shape::match_in_middle) {
      values[values.size() / 2] = target;
    }
  }
  return values;
}

void sequential_search(benchmark::State& state, shape where) {
  const auto& values = elements<std::int32_t>(state.range(0), where);
  const seq_search::integer_array list = seq_search::as_integer_array(values);
  for (auto _ : state) {
    benchmark::DoNotOptimize(seq_search::sequential_search(list, target));
  }
}

void standard_find(benchmark::State& state, shape where) {
  const auto& values = elements<std::int32_t>(state.range(0), where);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::find(values.begin(), values.end(), target));
  }
}

// wchar_t storage of its own, so no int32_t is read through another type.
void wide_memchr(benchmark::State& state, shape where) {
  const auto& values = elements<wchar_t>(state.range(0), where);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::wmemchr(values.data(), target, values.size()));
  }
}

const std::pair<const char*, void (*)(benchmark::State&, shape)> contenders[] = {
    {"sequential_search", sequential_search},
    {"std::find", standard_find},
    {"wmemchr", wide_memchr}};

// Median real time in ns, by contender, shape and size.
using medians = std::map<std::string, double>;

std::string key(const std::string& contender, const std::string& shape_name, std::int64_t size) {
  return contender + "/" + shape_name + "/" + std::to_string(size);
}

// The console report, and the medians kept for the table.
class median_keeper : public benchmark::ConsoleReporter {
 public:
  explicit median_keeper(medians& kept) : kept_(kept) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        kept_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  medians& kept_;
};

std::string processor_model() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.starts_with("model name")) {
      return line.substr(line.find(':') + 2);
    }
  }
  return "unknown";
}

std::string time_text(double ns) {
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

void print_table(const medians& kept) {
  std::printf("\nprocessor: %s\nselected instruction set: %s\n\n", processor_model().c_str(),
              std::string(seq_search::scan::name(seq_search::scan::selected())).c_str());
  std::printf("%-16s %9s %12s %12s %12s %9s %9s\n", "shape", "elements", "seq_search", "std::find",
              "wmemchr", "/find", "/wmemchr");
  for (const auto& entry : shapes) {
    const char* shape_name = entry.second;
    for (const std::int64_t size : sizes) {
      const auto found = [&](const char* contender) {
        const auto at = kept.find(key(contender, shape_name, size));
        return at == kept.end() ? 0.0 : at->second;
      };
      const double ours = found("sequential_search");
      const double find = found("std::find");
      const double memchr = found("wmemchr");
      if (ours == 0 || find == 0 || memchr == 0) {
        continue;  // filtered out of this run
      }
      std::printf("%-16s %9lld %12s %12s %12s %9.2f %9.2f\n", shape_name,
                  static_cast<long long>(size), time_text(ours).c_str(), time_text(find).c_str(),
                  time_text(memchr).c_str(), ours / find, ours / memchr);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, function] : contenders) {
    for (const auto& [where, shape_name] : shapes) {
      auto* registered = benchmark::RegisterBenchmark(
          (std::string(name) + "/" + shape_name).c_str(), function, where);
      for (const std::int64_t size : sizes) {
        registered->Arg(size);
      }
    }
  }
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
