# make help lists the targets; each is described where it is defined.
BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all help deps configure build run test bench package package-check install clean

all: build

help:
	@echo 'make run            install what is missing, build, start Vexo ($(BUILD)/vexo)'
	@echo 'make test           install what is missing, build, run every check'
	@echo 'make build          build Vexo and its tests in $(BUILD)'
	@echo 'make bench          build the benchmarks in $(BENCH_BUILD) and run them (about 11 minutes)'
	@echo 'make package        the Debian package, $(BUILD)/vexo_*.deb'
	@echo 'make package-check  build the package and check it (lintian, hardening, AppStream, man)'
	@echo 'make install        install under /usr/local'
	@echo 'make lint           clang-tidy and cppcheck'
	@echo 'make test-asan      the suite built with AddressSanitizer and UBSan ($(ASAN_BUILD))'
	@echo 'make fuzz           fuzz the .maz reader for FUZZ_SECONDS (default 600)'
	@echo 'make deps           install the Debian packages that are missing'
	@echo 'make clean          remove $(BUILD)'

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/vexo

# The suite (the seam to Qt among its checks), then the sanitizer suite, a
# minute of fuzzing, the package's checks and lint; lint and the fuzzer's
# build at idle priority meanwhile (scripts/test-all.sh says why).
test: build
	JOBS=$(JOBS) scripts/test-all.sh $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

# The benchmarks are built only for make bench, in a build of their own, so
# that make build and make test never build them.
bench: deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_FLAGS) -DVEXO_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	scripts/run-benchmarks.sh $(BENCH_BUILD)

# The package (for /usr) and its debugging symbols (.ddeb) are made from the
# build, which has Debian's compiler and linker flags; they land in $(BUILD).
package: build
	cmake --build $(BUILD) --target package

package-check: package
	scripts/check-package.sh $(BUILD)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)

# ---- Evidence: static analysis, sanitizers, fuzzing ------------------------
# make test runs all three after the suite: test-asan, fuzz-test (60 s), lint
# (through scripts/test-all.sh).
# make lint       clang-tidy and cppcheck over our own code
# make test-asan  the whole suite built with AddressSanitizer and UBSan
# make fuzz       fuzz the .maz reader for FUZZ_SECONDS (default 600)
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TEST_SECONDS ?= 60

.PHONY: lint test-asan fuzz fuzz-test

lint: build
	JOBS=$(JOBS) scripts/lint.sh $(BUILD)

test-asan: deps
	JOBS=$(JOBS) scripts/test-asan.sh $(ASAN_BUILD)

fuzz: deps
	JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-test: deps
	JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)
