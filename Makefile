# Two commands do everything: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build programs test lint sanitize run sim screenshot bench format format-check clean package package-check

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# clang-tidy over every source: one naming convention, no dropped failure results.
lint: build
	scripts/lint $(BUILD)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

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
	cmake --build $(BUILD) -j $(JOBS) --target zimu zimu-cli zimu-sim \
		pack_dots_bench picture_pipeline_bench picture_tool empty_window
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
