# Set-up, build and test in one place. Every package the project needs is named here.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev libgtest-dev \
            libgmock-dev libbenchmark-dev clang libclang-rt-14-dev hershey-fonts-data xvfb xauth \
            xdotool x11-xkb-utils libgif-dev librsvg2-bin hp2xx emscripten chromium python3
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all install run test build-release build-debug bench fuzz soak web web-test clean

all: build-release

install:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	else echo "All packages present."; fi

build-release: install
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j$(JOBS)

build-debug: install
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DCGADRAW_SANITIZE=ON
	cmake --build build/debug -j$(JOBS)

# Only the program is built, so the first window does not wait for the tests and benchmarks.
run: install
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j$(JOBS) --target cgadraw
	./build/release/cgadraw

test: build-debug
	cd build/debug && ctest --output-on-failure -j$(JOBS)

# Only what the benchmarks run is built, so a test being written cannot hold them up.
bench: install
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j$(JOBS) --target cgadraw cgadraw_bench
	./build/release/cgadraw_bench

# A million random keys through the program in-process, checked after every main-loop pass
# (make test runs 50,000 of them).
SOAK_KEYS ?= 1000000
soak: build-debug
	CGADRAW_SOAK_KEYS=$(SOAK_KEYS) ./build/debug/tests/soak_test --gtest_filter=Soak.RandomKeys*

# Each fuzz target runs FUZZ_SECONDS on a copy of its seed corpus (clang, libFuzzer, ASan+UBSan);
# any crash, leak, undefined behaviour or input slower than a second fails the target.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := vector_file screen_image font input_line program
fuzz: install
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCGADRAW_FUZZ=ON
	cmake --build build/fuzz --target fuzz_targets -j$(JOBS)
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The web page: build/web/site is the folder to serve (or open). emcc runs its JavaScript tools
# with node, which finds Debian's node modules only when told where they are.
EM_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}
web: install
	$(EM_ENV) emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release
	$(EM_ENV) cmake --build build/web -j$(JOBS) --target cgadraw_web

# The page in headless chromium on 127.0.0.1 against the native headless program (only that
# is built of the native side).
web-test: web
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j$(JOBS) --target cgadraw
	python3 tests/web/run_web_tests.py --site build/web/site --cgadraw build/release/cgadraw

clean:
	rm -rf build
