# make run   - install what is missing, build, start the game
# make test  - install what is missing, build, run every test headless
# make bench - build and run the benchmarks

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DQUINTRA_WERROR=ON
endif

.PHONY: all deps build run test test-sanitize bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)

run: build
	@$(BUILD)/quintra

test: build
	@QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
		ctest --test-dir $(BUILD) --output-on-failure --timeout 120

# The tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize BUILD_TYPE=Debug \
		CMAKE_FLAGS="$(CMAKE_FLAGS) -DQUINTRA_SANITIZE=ON -DQUINTRA_BENCHMARKS=OFF"

bench: build
	@scripts/run-benchmarks.sh $(BUILD)

clean:
	rm -rf build build-sanitize
