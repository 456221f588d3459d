# The two commands that matter: `make run` and `make test`. Both set up the machine
# first (nothing happens when everything is installed).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SANITIZE_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SHORT_SECONDS ?= 20
FUZZ_SHORT_PARALLEL ?= 8
# Sanitizer settings of `make test-sanitize`: every finding fails the test it occurs in.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	VELTRIX_TEST_WAIT_SCALE=4

.PHONY: setup configure build run test test-sanitize fuzz-build fuzz fuzz-short bench install clean

setup:
	@bash scripts/setup.sh

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only the program (the library, the local backend and the QML resources), not the tests.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target veltrix veltrix-standin-send
	@$(BUILD_DIR)/bin/veltrix $(ARGS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite built with clang under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, in a build folder of its own. A debug build (assertions
# on, lightly optimized: see cmake/Sanitizers.cmake): together with the plain g++ build,
# CI then compiles with both compilers in both build types.
test-sanitize: setup
	@if [ ! -f $(SANITIZE_DIR)/build.ninja ]; then CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRIX_SANITIZE=ON $(CMAKE_FLAGS); fi
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

fuzz-build: setup
	@if [ ! -f $(FUZZ_DIR)/build.ninja ]; then CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DVELTRIX_FUZZ=ON $(CMAKE_FLAGS); fi
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

# Every libFuzzer target of tests/fuzz for FUZZ_SECONDS each (clang), one at a time.
fuzz: fuzz-build
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run_fuzz.sh $(FUZZ_DIR) $(FUZZ_TARGETS)

# The short run of CI: every target for FUZZ_SHORT_SECONDS, FUZZ_SHORT_PARALLEL at a
# time, from its corpus and with its dictionary (one libFuzzer refuses fails the run).
fuzz-short: fuzz-build
	@FUZZ_SECONDS=$(FUZZ_SHORT_SECONDS) FUZZ_PARALLEL=$(FUZZ_SHORT_PARALLEL) bash scripts/run_fuzz.sh $(FUZZ_DIR) $(FUZZ_TARGETS)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks veltrix veltrix_resources
	@bash scripts/run_benchmarks.sh $(BUILD_DIR)

# Installs the program below PREFIX (binary, backend library, interface, desktop
# entry and icon): `make install PREFIX=$HOME/.local` for one user.
PREFIX ?= /usr/local
install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target veltrix veltrix-standin-send
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD_DIR)
