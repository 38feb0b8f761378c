# Calls the CMake presets; `make run` starts the tutor, `make test` runs every test.
.PHONY: run test build deps bench fuzz clean

JOBS ?= $(shell nproc)

deps:
	@tools/ensure-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

run: build
	@build/release/src/ichiji

test: deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: deps
	bench/run.sh

fuzz:
	fuzz/run.sh

clean:
	rm -rf build
