# liborvik: the two commands a newcomer needs are `make demo` and `make test`.
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_DCHECK_ALWAYS_ON=ON
# The build's own make runs need not announce every directory they enter.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build test demo clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Every tree runs, failing or not; the last line sums them: "N passed, N failed".
TEST_COUNTS ?= $(abspath $(BUILD))/test-counts
COUNT_TESTS = scripts/count-tests.sh $(TEST_COUNTS)

test: build
	@scripts/deps.sh chromium  # the browser test's headless Chromium
	@rm -f $(TEST_COUNTS)
	@status=0; \
	  $(COUNT_TESTS) normal ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) || status=1; \
	  $(MAKE) --no-print-directory test-asan TEST_COUNTS=$(TEST_COUNTS) || status=1; \
	  $(MAKE) --no-print-directory test-tsan TEST_COUNTS=$(TEST_COUNTS) || status=1; \
	  scripts/count-tests.sh --summary $(TEST_COUNTS) && exit $$status

# Sanitizer trees of their own, built with clang (tests/hostile/README.md):
# the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer, with
# LeakSanitizer at every exit, and every test that starts threads under
# ThreadSanitizer. Any report fails the run.
.PHONY: test-asan test-tsan fuzz
SAN_CMAKE_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DORVIK_DCHECK_ALWAYS_ON=ON
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/hostile/tsan.supp"
# tests/a/B_test.cpp -> test_a_B, for every test file that starts threads.
THREAD_TESTS = $(shell grep -rlE 'std::(thread|async|jthread)' tests --include='*_test.cpp' | \
  sed 's|^tests/|test_|; s|_test\.cpp$$||; s|/|_|g' | sort)

test-asan: deps
	@cmake -S . -B $(BUILD)-asan $(SAN_CMAKE_FLAGS) -DORVIK_SANITIZE=address,undefined >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@$(SAN_ENV) $(COUNT_TESTS) asan ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

test-tsan: deps
	@cmake -S . -B $(BUILD)-tsan $(SAN_CMAKE_FLAGS) -DORVIK_SANITIZE=thread >/dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS) --target $(THREAD_TESTS)
	@printf '%s\n' $(THREAD_TESTS) | $(SAN_ENV) TZ=UTC LC_ALL=C $(COUNT_TESTS) tsan \
	  xargs -P $(JOBS) -I{} sh -c 'cd $(BUILD)-tsan && ./{} --gtest_brief=1 >{}.tsan.log 2>&1 \
	    && echo "ThreadSanitizer: {} passed" || { cat {}.tsan.log; echo "ThreadSanitizer: {} FAILED"; exit 1; }'

# The request fuzzer (fuzz/README.md) for FUZZ_SECONDS, under ASan + UBSan.
# New inputs go to $(BUILD)-fuzz/corpus, anything it breaks on to
# $(BUILD)-fuzz/findings/ (keep it in fuzz/regressions/).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B $(BUILD)-fuzz $(SAN_CMAKE_FLAGS) -DORVIK_SANITIZE=address,undefined \
	  -DORVIK_FUZZ=ON -DORVIK_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target orvik_fuzz_request
	@mkdir -p $(BUILD)-fuzz/corpus $(BUILD)-fuzz/findings
	@$(SAN_ENV) TZ=UTC LC_ALL=C $(BUILD)-fuzz/orvik_fuzz_request \
	  -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=16384 -rss_limit_mb=2048 \
	  -print_final_stats=1 -artifact_prefix=$(BUILD)-fuzz/findings/ \
	  $(BUILD)-fuzz/corpus fuzz/corpus fuzz/regressions

# The library and the whole suite for the phones' ARM targets (docs/android.md),
# built with Debian's cross compilers and run under qemu-user against Debian's
# libraries and JVM of that architecture, unpacked into build-TRIPLET/sysroot
# (scripts/sysroot.sh). CROSS_TARGETS picks the targets.
.PHONY: test-cross
CROSS_TARGETS ?= aarch64-linux-gnu arm-linux-gnueabihf
CROSS_ARCH_aarch64-linux-gnu = arm64
CROSS_ARCH_arm-linux-gnueabihf = armhf
test-cross: $(CROSS_TARGETS:%=test-cross-%)
test-cross-%: deps
	@scripts/deps.sh g++-$* qemu-user
	@scripts/sysroot.sh $(CROSS_ARCH_$*) build-$*/sysroot
	@cmake -S . -B build-$* $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$*.cmake \
	  -DORVIK_SYSROOT=$(CURDIR)/build-$*/sysroot >/dev/null
	@cmake --build build-$* -j $(JOBS)
	@ctest --test-dir build-$* --output-on-failure -j $(JOBS)

# Every entity the library finds in the bundled sample, one JSON line each.
demo: build
	@$(BUILD)/orvik scan samples/demo.txt --device-language en-US --device-country US
	@$(BUILD)/orvik scan --html samples/demo.txt --device-language en-US --device-country US \
	  > $(BUILD)/demo.html && echo "the same, highlighted: $(BUILD)/demo.html" >&2

# Every tree the targets here make: $(BUILD), $(BUILD)-asan, -tsan, -fuzz, the
# benchmarks' build-release and the cross trees build-TRIPLET.
clean:
	rm -rf $(BUILD) $(BUILD)-* build-release $(CROSS_TARGETS:%=build-%)

# Benchmarks over bench/corpus in a Release tree of their own, debug checks
# off (bench/README.md). BENCH_FLAGS passes options to Google Benchmark.
CONFIGURE_RELEASE = cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release \
  -DORVIK_DCHECK_ALWAYS_ON=OFF -DORVIK_BUILD_BENCH=ON -DORVIK_BUILD_TESTS=OFF >/dev/null
.PHONY: bench
bench: deps
	@$(CONFIGURE_RELEASE)
	@scripts/deps.sh strace valgrind  # the doors' system calls and instructions
	@cmake --build build-release -j $(JOBS) --target orvik_bench orvik_bench_process orvik_bench_doors \
	  orvik_bench_whole
	@build-release/bench/orvik_bench $(BENCH_FLAGS)
	@build-release/bench/orvik_bench_doors
	@TZ=UTC build-release/bench/orvik_bench_whole build-release/bench/texts
	@# Reference peers (bench/peers/) on the same texts.
	@bench/peers/run.sh build-release/bench/texts

# Pathological texts up to 1 MB, touched in every chain: the worst request
# (bench/PathologicalBench.cpp; figures in bench/README.md).
.PHONY: bench-pathological
bench-pathological: deps
	@$(CONFIGURE_RELEASE)
	@cmake --build build-release -j $(JOBS) --target orvik_bench_pathological
	@build-release/bench/orvik_bench_pathological $(BENCH_FLAGS)
