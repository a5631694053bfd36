# make run  - install what is missing, build, start the till
# make test - install what is missing, build, run every test but the fault run's long run
# make test-lungo - the fault run's long run (label lungo)
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
VESK_WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-lungo bench clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVESK_WERROR=$(VESK_WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/vesk

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -LE lungo

test-lungo: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L lungo

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do $$b; done

clean:
	@rm -rf $(BUILD_DIR)
