# Two commands do everything: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build programs test lint sanitize sanitize-configure sanitize-build fuzz fuzz-build soak run sim screenshot bench format format-check clean package package-check

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The soak (label soak) runs for minutes: only `make soak` runs it.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE '^soak$$'

# clang-tidy over every source: one naming convention, no dropped failure results.
lint: build
	scripts/lint $(BUILD)

# One clang tree for the sanitizers and the fuzzers: every library is built with
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, the tests
# link them as they are, the fuzz targets (fuzz/) add libFuzzer's main.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS = -fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer \
	-fno-sanitize-recover=undefined
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 10
FUZZ_RSS_MB ?= 2048
SOAK_MINUTES ?= 10

sanitize-configure: deps
	scripts/install-deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DZIMU_FUZZ=ON $(CMAKE_FLAGS)

sanitize-build: sanitize-configure
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# The whole test suite (the soak aside) under AddressSanitizer and UndefinedBehaviorSanitizer.
# SANITIZE_TESTS narrows it when time is short, e.g. SANITIZE_TESTS="-L '^(unit|e2e)$$'".
SANITIZE_TESTS ?=
sanitize: sanitize-build
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0 \
		ctest --output-on-failure -j $(JOBS) -LE '^soak$$' $(SANITIZE_TESTS)

# Only the libraries the fuzz targets need, and the targets.
fuzz-build: sanitize-configure
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target fuzz_targets

# Every fuzz target for FUZZ_SECONDS on its corpus (fuzz/corpus/<target>/).
fuzz: fuzz-build
	scripts/fuzz $(SANITIZE_BUILD) $(FUZZ_SECONDS) $(FUZZ_TIMEOUT) $(FUZZ_RSS_MB)

# zimu-cli against a paced zimu-sim bus with faults for SOAK_MINUTES (tests/soak).
soak: build
	cd $(BUILD) && SOAK_MINUTES=$(SOAK_MINUTES) ctest --output-on-failure -L '^soak$$'

# Only the three programs, not the tests.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target zimu zimu-cli zimu-sim

run: programs
	scripts/run-demo $(BUILD)

# The virtual device alone, kept running for zimu-cli trials (Ctrl-C stops it).
sim: programs
	scripts/run-demo $(BUILD) --sim-only

screenshot: programs
	scripts/screenshot $(BUILD)

# Builds the programs and the benchmarks, then prints every speed figure as a ratio.
bench: deps
	scripts/install-deps --bench
	cmake -S . -B $(BUILD) -G Ninja -DZIMU_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zimu zimu-cli zimu-sim bench_programs
	scripts/bench $(BUILD)

# The Debian package (CPack): build/package/zimu_<version>_<arch>.deb.
package: programs
	cmake --build $(BUILD) -j $(JOBS) --target man_pages package_changelog
	cd $(BUILD) && cpack --config CPackConfig.cmake

# lintian over the package; its remaining notes are listed in README.md.
package-check: package
	@command -v lintian >/dev/null || { echo "lintian is missing: apt-get install lintian"; exit 1; }
	lintian --info $(BUILD)/package/zimu_*.deb

format:
	@scripts/check-format --apply

format-check:
	@scripts/check-format

clean:
	rm -rf $(BUILD) build-sanitize
