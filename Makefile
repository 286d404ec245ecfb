# make run    installs what is missing, builds and starts the program
# make test   the same, then builds and runs every test headless
# make bench  prints the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps configure build run test bench clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@cd $(BUILD) && ./vopal

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vopal_bench
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./bench/vopal_bench

clean:
	@rm -rf $(BUILD)
