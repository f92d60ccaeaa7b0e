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
