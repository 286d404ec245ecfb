# make run        installs what the program needs, builds it, installs it with
#                 its data folder into VOPAL_HOME and starts it from there
# make install    the same, without starting it
# make test       installs the test tools too, builds and runs every test headless
# make bench      prints the benchmarks
# make test-asan  the tests under AddressSanitizer and UndefinedBehaviorSanitizer
# make fuzz       every file reader under libFuzzer (installs clang)
# make clean      deletes the build folder, after moving an earlier version's
#                 data found there to VOPAL_HOME; VOPAL_HOME is never deleted
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The program and the driver's data (VOPAL_HOME/DataBul) live here, outside
# the build tree.
VOPAL_HOME ?= $(HOME)/Vopal

FUZZ_SECONDS ?= 60

# The builds that cmake starts do not repeat which folder they enter.
MAKEFLAGS += --no-print-directory

.PHONY: deps deps-run deps-fuzz configure build program install run test bench fuzz test-asan clean

# scripts/install-deps.sh: run (building and running), test (the test tools
# too) or fuzz (clang and libFuzzer). None of them touches the machine's own
# print system.
deps-run:
	@./scripts/install-deps.sh run

deps:
	@./scripts/install-deps.sh test

deps-fuzz:
	@./scripts/install-deps.sh fuzz

define configure
@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
endef

configure: deps
	$(configure)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests.
program: deps-run
	$(configure)
	@cmake --build $(BUILD) -j $(JOBS) --target vopal

# A data folder left in the build folder by an earlier `make run` is moved
# over once, when VOPAL_HOME has none yet; the install then adds only the
# shipped files that are missing and never replaces one that is there.
install: program
	@./scripts/carry-data.sh install "$(BUILD)" "$(VOPAL_HOME)"
	@cmake --install $(BUILD) --prefix "$(VOPAL_HOME)"
	@test -x "$(VOPAL_HOME)/vopal"

run: install
	@cd "$(VOPAL_HOME)" && ./vopal

# Every skipped test says why below the summary: a whole program skipped in
# its initTestCase, and a test function skipped inside it.
# VOPAL_JOBS: the processes a test that runs many at once may start (tst_clang,
# tst_mainthread), as many as the build's.
test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen VOPAL_JOBS=$(JOBS) ctest --output-on-failure -j $(JOBS); rc=$$?; \
	  ../scripts/list-skips.sh Testing/Temporary/LastTest.log; exit $$rc

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vopal_bench
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./bench/vopal_bench

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVOPAL_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && QT_QPA_PLATFORM=offscreen VOPAL_JOBS=$(JOBS) ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS); rc=$$?; \
	  ../scripts/list-skips.sh Testing/Temporary/LastTest.log; exit $$rc

# Every file reader under libFuzzer for FUZZ_SECONDS each (clang build). The
# corpus grows in build-fuzz/fuzz-corpus, seeded from fuzz/corpus.
fuzz: deps-fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOPAL_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp//' | tr '\n' ' ')
	@./fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	@./scripts/carry-data.sh clean "$(BUILD)" "$(VOPAL_HOME)"
	@rm -rf $(BUILD)
