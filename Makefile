# make run    installs what is missing, builds and starts the program
# make test   the same, then builds and runs every test headless
# make bench  prints the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_SECONDS ?= 60

.PHONY: deps configure build program run test bench fuzz test-asan clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vopal

run: program
	@cd $(BUILD) && ./vopal

# A test program skipped as a whole says why below the summary.
test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS); rc=$$?; \
	  grep -h '^SKIP   : [A-Za-z0-9_]*::initTestCase()' Testing/Temporary/LastTest.log 2>/dev/null; exit $$rc

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vopal_bench
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./bench/vopal_bench

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVOPAL_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every file reader under libFuzzer for FUZZ_SECONDS each (clang build).
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOPAL_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp//' | tr '\n' ' ')
	@./fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	@rm -rf $(BUILD)
