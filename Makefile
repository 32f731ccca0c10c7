# Thin wrappers over CMake presets; see README.md.
JOBS ?= $(shell nproc)
# Paths under the checkout are hashed relative to it, so ccache hits across clones (CI).
export CCACHE_BASEDIR := $(CURDIR)
DEPS := scripts/install-deps
ARGS ?=

.PHONY: all build run test test-release test-asan bench deps clean solve

all: build

deps:
	@$(DEPS) --check || $(DEPS)

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/castledash $(ARGS)

test-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@ctest --preset release -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

test: test-release test-asan

bench: build
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || exit 1; done

# Re-makes level solutions: make solve LEVELS="3 7-9" (default: every level with a map).
LEVELS ?= all
solve: build
	python3 tools/levelbot/levelbot.py $(LEVELS) --difficulty --json assets/levels/solutions/figures.json

clean:
	rm -rf build build-asan
