// SPDX-License-Identifier: MIT
// The shared library's threads: OpenMP's runtime in libseq_search_parallel,
// loaded by the first search that wants a team and kept for the process's
// life.  The library is taken from where the program loaded it already
// (it was linked with it), else from this library's own directory, else
// from the dynamic linker's search path.  Without it the searches run on
// the calling thread alone, with the same results.

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

#include "seq_search/thread_team.hpp"

namespace seq_search::inline v1::detail {
namespace {

int one_thread(std::size_t /*wanted*/) noexcept { return 1; }

int run_on_calling_thread(int /*threads*/, team_work work, void* context) noexcept {
  work(context);
  return 1;
}

constexpr thread_runtime calling_thread_alone{one_thread, run_on_calling_thread};

constexpr const char* parallel_library = SEQ_SEARCH_PARALLEL_LIBRARY;
constexpr int load_flags = RTLD_NOW | RTLD_LOCAL;

// The parallel library beside this one: its path from this library's own.
void* open_beside_this_library() noexcept {
  Dl_info info{};
  if (dladdr(&calling_thread_alone, &info) == 0 || info.dli_fname == nullptr) {
    return nullptr;
  }
  const char* const slash = std::strrchr(info.dli_fname, '/');
  if (slash == nullptr) {
    return nullptr;
  }
  char path[4096];
  const auto directory = static_cast<std::size_t>(slash - info.dli_fname) + 1;
  const std::size_t name = std::strlen(parallel_library);
  if (directory + name >= sizeof path) {
    return nullptr;
  }
  std::memcpy(path, info.dli_fname, directory);
  std::memcpy(path + directory, parallel_library, name + 1);
  return dlopen(path, load_flags);
}

const thread_runtime* load_openmp() noexcept {
  void* library = dlopen(parallel_library, load_flags | RTLD_NOLOAD);
  if (library == nullptr) {
    library = open_beside_this_library();
  }
  if (library == nullptr) {
    library = dlopen(parallel_library, load_flags);
  }
  if (library == nullptr) {
    return nullptr;
  }
  using entry = const thread_runtime* (*)() noexcept;
  // dlsym gives functions as object pointers; POSIX makes them convertible.
  const auto runtime = reinterpret_cast<entry>(dlsym(library, "seq_search_openmp_runtime_1"));
  return runtime != nullptr ? runtime() : nullptr;
}

}  // namespace

const thread_runtime& team_runtime() noexcept {
  static const thread_runtime* const openmp = load_openmp();
  return openmp != nullptr ? *openmp : calling_thread_alone;
}

}  // namespace seq_search::inline v1::detail
