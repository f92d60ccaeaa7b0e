# liborvik: the two commands a newcomer needs are `make demo` and `make test`.
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_DCHECK_ALWAYS_ON=ON

.PHONY: all deps configure build test demo clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every entity the library finds in the bundled sample, one JSON line each.
demo: build
	@$(BUILD)/orvik scan samples/demo.txt --device-language en-US --device-country US

clean:
	rm -rf $(BUILD)

# Benchmarks over bench/corpus in a Release tree of their own, debug checks
# off (bench/README.md). BENCH_FLAGS passes options to Google Benchmark.
.PHONY: bench
bench: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORVIK_DCHECK_ALWAYS_ON=OFF \
	  -DORVIK_BUILD_BENCH=ON -DORVIK_BUILD_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS) --target orvik_bench orvik_bench_process
	@build-release/bench/orvik_bench $(BENCH_FLAGS)
