# make run   - install what playing needs, build the game alone, start it
# make test  - install what is missing, build everything, run every test headless
# make test-package - build the Debian package, install, play and purge it (as root)
# make bench - build and run the benchmarks
# make fuzz  - build the WAV decoder's fuzz target with clang and run it for a while
# make install PREFIX=/some/folder - build and install (PREFIX defaults to /usr/local)
# make package - build the Debian package (dpkg-buildpackage) into $(BUILD)/packages

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DQUINTRA_WERROR=ON
endif

# Where ccache is installed, rebuilds in any clone or work tree share one cache.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE)
endif

FUZZ_SECONDS ?= 300

.PHONY: all deps deps-run build run test test-package test-sanitize bench fuzz install package clean

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

all: build

deps:
	@scripts/install-deps.sh

deps-run:
	@scripts/install-deps.sh --run

build: deps
	@$(CONFIGURE) -DQUINTRA_TESTS=ON >/dev/null
	@cmake --build $(BUILD)

# The game and the history module it loads, nothing of the tests. The build
# folder is configured only when it has no build files yet (a fresh clone
# builds without the tests, make test adds them); after that the build itself
# reruns CMake when a CMakeLists.txt changes.
run: deps-run
	@test -f $(BUILD)/build.ninja || $(CONFIGURE) -DQUINTRA_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) --target quintra quintra_historysql
	@$(BUILD)/quintra

test: build
	@QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
		ctest --test-dir $(BUILD) --output-on-failure --timeout 120 -LE package

# The Debian package built, installed on this machine, played from its menu
# entry, upgraded, downgraded and purged (as root; it leaves nothing behind).
test-package: build
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -L package

# The tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize BUILD_TYPE=Debug \
		CMAKE_FLAGS="$(CMAKE_FLAGS) -DQUINTRA_SANITIZE=ON"

bench: deps
	@$(CONFIGURE) -DQUINTRA_TESTS=ON -DQUINTRA_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD)
	@scripts/run-benchmarks.sh $(BUILD)

# Not part of make test: it needs clang, and takes FUZZ_SECONDS. New inputs
# collect in build-fuzz/corpus, anything it finds in build-fuzz/findings.
fuzz: deps
	@scripts/install-deps.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUINTRA_FUZZ=ON -DQUINTRA_BENCHMARKS=OFF >/dev/null
	@cmake --build build-fuzz --target fuzz_wavedecode
	@mkdir -p build-fuzz/corpus build-fuzz/findings
	@cp -n assets/sounds/Klick1.wav assets/sounds/Klick2.wav tests/data/*.wav build-fuzz/corpus/
	@build-fuzz/fuzz_wavedecode build-fuzz/corpus -max_total_time=$(FUZZ_SECONDS) \
		-max_len=8192 -malloc_limit_mb=200 -rss_limit_mb=1024 -timeout=10 \
		-artifact_prefix=build-fuzz/findings/ -print_final_stats=1

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: deps
	@scripts/build-package.sh $(BUILD)/packages

clean:
	rm -rf build build-sanitize build-fuzz
