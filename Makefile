# Thin wrapper over the CMake presets; CMake does the real work.
.PHONY: run test build clean

build:
	cmake --preset dev
	cmake --build --preset dev

run: build
	./build/dev/sequential_search_test/sequential_search_test

test:
	cmake --workflow --preset dev

clean:
	rm -rf build
