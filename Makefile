# The two commands that matter: `make run` and `make test`. Both set up the machine
# first (nothing happens when everything is installed).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test bench install clean

setup:
	@bash scripts/setup.sh

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only the program (the library, the local backend and the QML resources), not the tests.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target veltrix
	@$(BUILD_DIR)/bin/veltrix $(ARGS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks veltrix veltrix_resources
	@bash scripts/run_benchmarks.sh $(BUILD_DIR)

# Installs the program below PREFIX (binary, backend library, interface, desktop
# entry and icon): `make install PREFIX=$HOME/.local` for one user.
PREFIX ?= /usr/local
install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target veltrix
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD_DIR)
