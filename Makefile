# Thin wrappers over CMake presets; see README.md.
JOBS ?= $(shell nproc)
# Paths under the checkout are hashed relative to it, so ccache hits across clones (CI).
export CCACHE_BASEDIR := $(CURDIR)
DEPS := scripts/install-deps
ARGS ?=

.PHONY: all build run test test-release test-asan test-web web bench fuzz fuzz-merge deps clean solve

all: build

deps:
	@$(DEPS) --check || $(DEPS)

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# The promotion service runs beside the game (started if none answers, stopped after).
run: build
	scripts/run-with-promo ./build/castledash $(ARGS)

test-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@ctest --preset release -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# WEB=0 leaves the browser build out (machines without emscripten, or a cold web cache).
WEB ?= 1
test: test-release test-asan $(if $(filter 0,$(WEB)),,test-web)

# The browser build in build-web/ (page, wasm, packed assets). Third-party libraries are built
# once into $(WEB_CACHE) by scripts/build-web-deps; art and sound are baked by the native build.
WEB_CACHE ?= $(HOME)/.cache/castledash/web
export CASTLEDASH_WEB_CACHE := $(WEB_CACHE)
web: deps
	@$(DEPS) --check --web || $(DEPS) --web
	@JOBS=$(JOBS) scripts/build-web-deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target bake_art bake_sound
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web \
	  -DCMAKE_BUILD_TYPE=Release -DCD_TESTS=OFF -DCD_BENCH=OFF -DCD_WEB_PREFIX=$(WEB_CACHE)/prefix \
	  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# The browser build in headless Chromium: start scene, Level_1, a jump, a setting kept over a reload.
test-web: web
	@python3 tests/web/web_test.py build-web

bench: build
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || exit 1; done

# Re-makes level solutions: make solve LEVELS="3 7-9" (default: every level with a map).
LEVELS ?= all
solve: build
	python3 tools/levelbot/levelbot.py $(LEVELS) --difficulty --json assets/levels/solutions/figures.json

# Every fuzz target at once, each for FUZZ_SECONDS (libFuzzer, clang, ASan +
# UBSan). New inputs go to build-fuzz/corpus/<name>; crashes to
# tests/fuzz/crashes/<name>/, kept as regression inputs that `make test`
# replays. Fails when any target crashed.
FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) --check --fuzz || $(DEPS) --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	@pids=""; for bin in build-fuzz/fuzz/fuzz_*; do \
	  name=$${bin##*/fuzz_}; mkdir -p build-fuzz/corpus/$$name tests/fuzz/crashes/$$name; \
	  $$bin -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
	    -artifact_prefix=tests/fuzz/crashes/$$name/ build-fuzz/corpus/$$name tests/fuzz/corpus/$$name \
	    > build-fuzz/fuzz-$$name.log 2>&1 & pids="$$pids $$!:$$name"; \
	done; echo "fuzz: $$pids for $(FUZZ_SECONDS) s each"; failed=""; \
	for p in $$pids; do name=$${p#*:}; wait $${p%%:*} || failed="$$failed $$name"; \
	  echo "fuzz $$name: $$(grep -h 'stat::number_of_executed_units' build-fuzz/fuzz-$$name.log)"; done; \
	for name in $$failed; do tail -30 build-fuzz/fuzz-$$name.log; done; \
	if [ -n "$$failed" ]; then echo "fuzz: crashes in$$failed (inputs in tests/fuzz/crashes/)"; exit 1; fi

# Folds what fuzzing found into the kept corpora, keeping only inputs that add coverage.
fuzz-merge:
	@for bin in build-fuzz/fuzz/fuzz_*; do name=$${bin##*/fuzz_}; mkdir -p tests/fuzz/corpus/$$name; \
	  $$bin -merge=1 tests/fuzz/corpus/$$name build-fuzz/corpus/$$name > /dev/null 2>&1 || exit 1; done

clean:
	rm -rf build build-asan build-fuzz build-web
