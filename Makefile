# The everyday commands. Each installs the Debian packages that it lacks; CMakePresets.json describes the builds.

IN ?= build/sample.docx
OUT ?= build/round-trip.docx

# For `make fuzz`: how long it runs, and folders of DOCX files to start from besides the sample.
LIMIT ?= --seconds 60
SEEDS ?=

BUILD_PACKAGES := g++ cmake ninja-build zlib1g-dev libpng-dev libexpat1-dev libicu-dev
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libgmock-dev
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake ninja-build dpkg-dev
# Why each test that CTest counted as skipped in the folder's last run did not run.
SKIP_REASONS = @grep -h '^Not run: ' $(1)/Testing/Temporary/LastTest.log || true
SOURCES = $(shell find include src examples tests fuzz -name '*.h' -o -name '*.c' -o -name '*.cpp')

.PHONY: build demo windows test-windows test test-asan test-tsan test-install fuzz format format-check tidy clean

build:
	@scripts/need-packages $(BUILD_PACKAGES)
	cmake --preset release
	cmake --build --preset release

demo: build
	build/bin/qn_convert "$(IN)" "$(OUT)"
	@echo "Wrote $(OUT)"

test: PRESET := debug
test-asan: PRESET := asan
test-tsan: PRESET := tsan
test test-asan test-tsan:
	@scripts/need-packages $(TEST_PACKAGES)
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)
	ctest --preset $(PRESET)
	$(call SKIP_REASONS,build-$(PRESET))

test-install: build
	@scripts/need-packages pkg-config
	scripts/check-install build

fuzz: build
	@scripts/need-packages clang-19 libclang-rt-19-dev llvm-19 python3
	cmake --preset fuzz
	cmake --build --preset fuzz
	fuzz/run build-fuzz build/bin/qn_convert build/sample.docx $(SEEDS) $(LIMIT)

windows:
	@scripts/need-packages $(WINDOWS_PACKAGES)
	scripts/windows-dependencies build-windows/dependencies expat libpng
	cmake --preset windows -DQN_BUILD_TESTS=OFF
	cmake --build --preset windows

test-windows:
	@scripts/need-packages $(WINDOWS_PACKAGES) googletest wine wine64
	scripts/windows-dependencies build-windows/dependencies expat libpng googletest
	cmake --preset windows -DQN_BUILD_TESTS=ON
	cmake --build --preset windows
	scripts/with-wine build-windows/wine ctest --preset windows
	$(call SKIP_REASONS,build-windows)

format: FORMAT_MODE := -i
format-check: FORMAT_MODE := --dry-run --Werror
format format-check:
	@scripts/need-packages clang-format-19
	@clang-format-19 $(FORMAT_MODE) $(SOURCES)

tidy:
	@scripts/need-packages $(TEST_PACKAGES) clang-19 clang-tidy-19
	cmake --preset debug -B build-tidy -DCMAKE_UNITY_BUILD=OFF -DCMAKE_CXX_COMPILER=clang++-19
	run-clang-tidy-19 -quiet -p build-tidy '$(CURDIR)/src/'

clean:
	rm -rf build build-*
