# SPDX-License-Identifier: MIT
# Thin wrapper over the CMake presets; CMake does the real work.
SHELL := bash
.SHELLFLAGS := -o pipefail -c
.PHONY: build run test sanitize tsan memcheck cross-aarch64 cross-s390x fuzz tidy format-check bench package abi-check dist clean

FUZZ_SECONDS ?= 30
# The tracked C and C++ sources (every file of an unpacked release).
SOURCES = $(shell tests/source_files.sh '*.c' '*.cpp' '*.hpp')
# Every build on all processors, and as many tests at a time, workflow
# presets included (a preset cannot name the machine's processor count
# itself).
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)
export CTEST_PARALLEL_LEVEL ?= $(CMAKE_BUILD_PARALLEL_LEVEL)
PROGRAM = build/release/sequential_search_test/sequential_search_test
VERSION = $(shell sed -n 's/^  VERSION //p' CMakeLists.txt)
DIST_DIR ?= build

# The program alone: no tests, so no GoogleTest, and nothing else to compile.
# Quietly: one line, and the build's output only if it fails.
build:
	@echo "building $(PROGRAM) (build/release.log)"
	@mkdir -p build
	@{ cmake --preset release && cmake --build --preset release --target seq_search_program; } \
	  > build/release.log 2>&1 || { cat build/release.log; exit 1; }

run: build
	@./$(PROGRAM)

# TEST_OPTIONS: ctest's own, to run a part of the suite, as a shell reads
# them: make test TEST_OPTIONS="-R 'find|scan'" (a $ written $$).
test:
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev $(TEST_OPTIONS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake --workflow --preset sanitize

# The suite under ThreadSanitizer, for the parallel search: built with
# clang and LLVM's OpenMP runtime, which tells the sanitizer how its
# threads synchronise (GCC's does not, and gives false reports).
tsan:
	cmake --workflow --preset tsan

# The program runs of the suite under valgrind's memcheck.
memcheck:
	cmake --workflow --preset memcheck

# The whole suite cross-compiled with Debian's cross compilers and run
# under qemu's user-mode emulators: aarch64 (NEON scan) and s390x
# (big-endian, unsigned char).
cross-aarch64 cross-s390x:
	cmake --workflow --preset $@

# Each fuzzer for FUZZ_SECONDS, starting from its checked-in corpus; new
# inputs go to build/fuzz/corpus, crashes to build/fuzz/artifacts.
fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	@for fuzzer in number_reader dialogue scan; do \
	  mkdir -p build/fuzz/corpus/$$fuzzer build/fuzz/artifacts && \
	  ./build/fuzz/fuzz/$${fuzzer}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ \
	    build/fuzz/corpus/$$fuzzer fuzz/corpus/$$fuzzer || exit 1; \
	done

# The search against std::find and wmemchr, then find for each element
# width against std::find, Highway's Find and memchr or wmemchr, with the
# match first, a quarter of the way in, in the middle, last or nowhere:
# interleaved repetitions on one processor (the benchmarks pin
# themselves), medians and their ratios reported (the machine is shared
# and noisy).  Then, on x86-64, find with no match at each narrower
# instruction set, the library limited to it and the C library too (by
# GLIBC_TUNABLES), each run its own table.  Then find_last, count,
# find_if (greater than, not equal) and find_first_of against memrchr,
# strpbrk, Highway's FindIf, the read alone and the standard algorithms
# built with -O3 -march=native (bench/algorithms_bench.cpp), and on x86-64
# with no match at AVX2 and at SSE2, the C library limited alike (the
# standard algorithms stay built for this processor).  Then find against
# memchr and wmemchr, its library part alone likewise, and find_last
# against find on the list mirrored, with the match at every place of a
# list (bench/every_place.cpp), and every question on short lists against
# the standard algorithms and Highway inlined and built for this
# processor (bench/short_lists.cpp).  Then the parallel search
# against the sequential one, wmemchr and std::find(par_unseq), on every
# processor the process may use.  Then, where the Python module is built,
# every question of the module against NumPy's idioms and numba
# (bench/python_bench.py), and
# seq_search.dask.find against Dask's on a local cluster
# (bench/dask_bench.py).  The
# outputs are kept for bench/plot.py, bench/plot_find.py,
# bench/plot_algorithms.py and bench/plot_parallel.py.
BENCH_RUN = --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
NO_AVX512 = -AVX512F,-AVX512VL,-AVX512BW,-AVX512DQ,-AVX512CD
# $(call at_lower_levels,BENCHMARK,REPETITIONS): on x86-64, BENCHMARK with
# no match at AVX2 and at SSE2, the C library limited alike, into
# build/bench/BENCHMARK_avx2.txt and BENCHMARK_sse2.txt.
at_lower_levels = if [ "$$(uname -m)" = x86_64 ]; then \
	  GLIBC_TUNABLES=glibc.cpu.hwcaps=$(NO_AVX512) ./build/bench/bench/$(1) \
	    --instruction_set=AVX2 --benchmark_filter=/none/ $(BENCH_RUN) \
	    --benchmark_repetitions=$(2) | tee build/bench/$(1)_avx2.txt && \
	  GLIBC_TUNABLES=glibc.cpu.hwcaps=$(NO_AVX512),-AVX2,-AVX,-BMI2 ./build/bench/bench/$(1) \
	    --instruction_set=SSE2 --benchmark_filter=/none/ $(BENCH_RUN) \
	    --benchmark_repetitions=$(2) | tee build/bench/$(1)_sse2.txt; \
	fi
bench:
	cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/search_bench $(BENCH_RUN) --benchmark_repetitions=31 \
	  | tee build/bench/search_bench.txt
	./build/bench/bench/find_bench $(BENCH_RUN) --benchmark_repetitions=21 \
	  | tee build/bench/find_bench.txt
	$(call at_lower_levels,find_bench,21)
	./build/bench/bench/algorithms_bench $(BENCH_RUN) --benchmark_repetitions=11 \
	  | tee build/bench/algorithms_bench.txt
	$(call at_lower_levels,algorithms_bench,11)
	./build/bench/bench/every_place | tee build/bench/every_place.txt
	./build/bench/bench/short_lists | tee build/bench/short_lists.txt
	./build/bench/bench/parallel_bench $(BENCH_RUN) --benchmark_repetitions=15 \
	  | tee build/bench/parallel_bench.txt
	if [ -d build/bench/python/seq_search ]; then \
	  PYTHONPATH=build/bench/python /usr/bin/python3 bench/python_bench.py \
	    build/bench/python_bench.png | tee build/bench/python_bench.txt && \
	  PYTHONPATH=build/bench/python /usr/bin/python3 bench/dask_bench.py \
	    | tee build/bench/dask_bench.txt; \
	fi

# The .deb packages (libseq-search1, libseq-search-dev and
# sequential-search-test) and a .tar.gz, from a shared-library release
# build under /usr, in build/package.
package:
	cmake --preset package
	cmake --build --preset package

# The shared libraries' ABI against the baselines in the repository
# (libabigail's abidiff): any change but added symbols fails.  Then the
# check itself, on a copy of the sources with a member added to
# integer_array, which it must refuse.  After a deliberate change, before
# a release: tests/abi/check_abi.sh --update build/abi/seq_search/libseq_search.so
# (or libseq_search_parallel.so)
abi-check:
	cmake --preset abi
	cmake --build --preset abi
	tests/abi/check_abi.sh build/abi/seq_search/libseq_search.so
	tests/abi/check_abi.sh build/abi/seq_search/libseq_search_parallel.so
	tests/abi/abi_check_catches_a_change.sh build/abi-change

# A source release: the tracked files as they are in the work tree, in
# DIST_DIR/seq_search-VERSION.tar.gz, with fixed owners, order and times so
# that the same tree gives the same archive.
dist:
	mkdir -p $(DIST_DIR)
	git ls-files -z | tar --null --files-from=- --transform 's,^,seq_search-$(VERSION)/,' \
	  --sort=name --owner=0 --group=0 --numeric-owner --mtime="$$(git log -1 --format=%cI)" \
	  -czf $(DIST_DIR)/seq_search-$(VERSION).tar.gz
	@echo "$(DIST_DIR)/seq_search-$(VERSION).tar.gz"

# Each file against the build that compiles it (the fuzzers' replay, the
# tests' build).  The consumers that the
# tests build as programs of their own are left out: they have no build
# here, and one of them must not compile.
NESTED = tests/consumer/% tests/parent/% tests/target_flags/% examples/%
# One clang-tidy per file, as many at a time as there are processors.
TIDY = xargs -n 1 -P $(CMAKE_BUILD_PARALLEL_LEVEL) clang-tidy --quiet
tidy:
	cmake --preset dev
	cmake --preset fuzz
	cmake --preset bench
	# The scans' source through the files the build makes of it, one per
	# instruction set, each with its set's flags.
	echo $(filter-out fuzz/% bench/% seq_search/scan_set.cpp $(NESTED),$(filter %.cpp,$(SOURCES))) \
	  fuzz/replay.cpp build/dev/seq_search/scan_*.cpp | $(TIDY) -p build/dev
	echo $(filter-out fuzz/replay.cpp,$(filter fuzz/%.cpp,$(SOURCES))) | $(TIDY) -p build/fuzz
	echo $(filter bench/%.cpp,$(SOURCES)) | $(TIDY) -p build/bench

# The file list is made in the recipe, so that finding no file fails.
format-check:
	files=$$(tests/source_files.sh '*.c' '*.cpp' '*.hpp') && \
	  clang-format --dry-run --Werror $$files && \
	  echo "clang-format: $$(wc -l <<<"$$files") files as formatted"

clean:
	rm -rf build
