# Set-up, build and test in one place. Every package the project needs is named here, in the
# list of what needs it: each target installs its own lists and no more.
#
# Building and running the program:
RUN_PACKAGES := cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev libgif-dev \
                libjpeg-dev libxml2-dev zlib1g-dev
# The Debian package: its builder and its checkers.
DEB_PACKAGES := dpkg-dev file lintian desktop-file-utils appstream man-db shared-mime-info
# The tests: GoogleTest, a display server for the window tests, independent readers of the
# exports, the font sources the font tools read, and the checkers of the package.
TEST_PACKAGES := libgtest-dev libgmock-dev xvfb xauth xdotool x11-xkb-utils librsvg2-bin hp2xx \
                 hershey-fonts-data python3 $(DEB_PACKAGES)
BENCH_PACKAGES := libbenchmark-dev
FUZZ_PACKAGES := clang libclang-rt-14-dev
WEB_PACKAGES := emscripten python3
WEB_TEST_PACKAGES := chromium python3
# The source checks: clang-tidy reads a clang configuration, clang-format the layout.
TIDY_PACKAGES := clang clang-tidy
FORMAT_PACKAGES := clang-format

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# make install: where the program goes (DESTDIR, when given, is put before it).
PREFIX ?= /usr/local
INSTALL_ROOT := $(if $(DESTDIR),$(abspath $(DESTDIR)))
RELEASE := build/release

.PHONY: all deps deps-run deps-test deps-bench deps-fuzz deps-web deps-web-test deps-tidy deps-format deps-deb \
        build-release build-debug run install uninstall deb deb-test test bench fuzz soak web \
        web-test tidy format format-check clean

all: build-release

# Installs the packages of the lists given that are not installed yet.
define install_packages
	@missing=""; for p in $(sort $(1)); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	else echo "Packages present: $(sort $(1))"; fi
endef

deps: ; $(call install_packages,$(RUN_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES) $(FUZZ_PACKAGES) $(WEB_PACKAGES) $(WEB_TEST_PACKAGES) $(TIDY_PACKAGES) $(FORMAT_PACKAGES))
deps-run: ; $(call install_packages,$(RUN_PACKAGES))
deps-test: ; $(call install_packages,$(RUN_PACKAGES) $(TEST_PACKAGES))
deps-bench: ; $(call install_packages,$(RUN_PACKAGES) $(BENCH_PACKAGES))
deps-fuzz: ; $(call install_packages,$(RUN_PACKAGES) $(FUZZ_PACKAGES))
deps-web: ; $(call install_packages,$(RUN_PACKAGES) $(WEB_PACKAGES))
deps-web-test: ; $(call install_packages,$(RUN_PACKAGES) $(WEB_PACKAGES) $(WEB_TEST_PACKAGES))
deps-tidy: ; $(call install_packages,$(RUN_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES) $(TIDY_PACKAGES))
deps-format: ; $(call install_packages,$(FORMAT_PACKAGES))
deps-deb: ; $(call install_packages,$(RUN_PACKAGES) $(DEB_PACKAGES))

# The whole Release tree: program, tools, tests and benchmarks.
build-release: deps-test deps-bench
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCGADRAW_TESTS=ON
	cmake --build $(RELEASE) -j$(JOBS)

build-debug: deps-test
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DCGADRAW_SANITIZE=ON -DCGADRAW_TESTS=ON
	cmake --build build/debug -j$(JOBS)

# The program alone (the command and its window program), so that running it needs no test
# packages and the first window does not wait for the tests and benchmarks.
define build_program
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCGADRAW_TESTS=OFF
	cmake --build $(RELEASE) -j$(JOBS) --target cgadraw cgadraw_desktop
endef

run: deps-run
	$(build_program)
	./$(RELEASE)/cgadraw

# The program, its data and its desktop files under PREFIX (and DESTDIR). The list of what was
# written is kept in the build tree for make uninstall; installed straight into PREFIX, the
# desktop's caches are refreshed.
install: deps-run
	$(build_program)
	DESTDIR="$(INSTALL_ROOT)" cmake --install $(RELEASE) --prefix "$(PREFIX)"
	cp $(RELEASE)/install_manifest.txt $(RELEASE)/installed_files.txt
	@if [ -z "$(DESTDIR)" ]; then cmake/refresh_desktop_caches.sh "$(PREFIX)"; fi

# Removes every file the last make install wrote, then the folders it made that are left
# empty: its own always, and with DESTDIR every empty folder up to DESTDIR.
uninstall:
	@test -f $(RELEASE)/installed_files.txt || { echo "make uninstall: nothing installed from this tree"; exit 1; }
	cmake/uninstall.sh $(RELEASE)/installed_files.txt "$(INSTALL_ROOT)"
	rm -f $(RELEASE)/installed_files.txt
	@if [ -z "$(DESTDIR)" ]; then cmake/refresh_desktop_caches.sh "$(PREFIX)"; fi

# cgadraw_VERSION_ARCH.deb in build/deb, its dependencies computed from the binaries.
deb: deps-deb
	cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DCGADRAW_TESTS=OFF -DCGADRAW_DEBIAN=ON \
	  -DCGADRAW_SHARED_LIBRARIES=ON -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build build/deb -j$(JOBS) --target cgadraw cgadraw_desktop cgadraw_changelog
	cd build/deb && cpack -G DEB
	@ls build/deb/cgadraw_*.deb

# The package checked as a user meets it: lintian, the desktop file and metainfo validators,
# and the program unpacked into an empty root and run with no build tree to lean on; then a
# staged make install and make uninstall.
deb-test: deb deps-test
	tests/package/check_package.sh build/deb
	tests/package/check_install.sh

test: build-debug
	cd build/debug && ctest --output-on-failure -j$(JOBS)

# Only what the benchmarks run is built, so a test being written cannot hold them up.
# The page's idle row measures the built page in chromium: both are built and installed first.
bench: deps-bench web deps-web-test
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCGADRAW_TESTS=OFF
	cmake --build $(RELEASE) -j$(JOBS) --target cgadraw cgadraw_bench
	./$(RELEASE)/cgadraw_bench

# A million random keys through the program in-process, checked after every main-loop pass
# (make test runs 50,000 of them).
SOAK_KEYS ?= 1000000
soak: build-debug
	CGADRAW_SOAK_KEYS=$(SOAK_KEYS) ./build/debug/tests/soak_test --gtest_filter=Soak.RandomKeys*

# Each fuzz target runs FUZZ_SECONDS on a copy of its seed corpus (clang, libFuzzer, ASan+UBSan);
# any crash, leak, undefined behaviour or input slower than a second fails the target.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := vector_file screen_image font input_line program line_art
fuzz: deps-fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCGADRAW_FUZZ=ON -DCGADRAW_TESTS=OFF
	cmake --build build/fuzz --target fuzz_targets -j$(JOBS)
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The web page: build/web/site is the folder to serve (or open). emcc runs its JavaScript tools
# with node, which finds Debian's node modules only when told where they are.
EM_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}
web: deps-web
	$(EM_ENV) emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCGADRAW_TESTS=OFF
	$(EM_ENV) cmake --build build/web -j$(JOBS) --target cgadraw_web

# The page in headless chromium on 127.0.0.1 against the native headless program (only that
# is built of the native side).
web-test: web deps-web-test
	$(build_program)
	python3 tests/web/run_web_tests.py --site build/web/site --cgadraw $(RELEASE)/cgadraw

# clang-tidy's checks (.clang-tidy) over every source file the build compiles, in parallel, from
# a clang configuration of its own that builds only the generated sources they include.
TIDY := build/tidy
tidy: deps-tidy
	cmake -S . -B $(TIDY) -DCMAKE_CXX_COMPILER=clang++ -DCGADRAW_TESTS=ON -DCGADRAW_FUZZ=ON \
	  -DCGADRAW_HEADER_CHECK=OFF >/dev/null
	cmake --build $(TIDY) --target cgadraw_generated
	@echo "clang-tidy over the sources, $(JOBS) at a time"
	@run-clang-tidy -p $(TIDY) -j$(JOBS) -quiet '^$(CURDIR)/(src|tests|tools|bench|fuzz)/' \
	  >$(TIDY)/findings.txt 2>&1; status=$$?; \
	  grep -Ev '^clang-tidy|warnings? generated\.$$' $(TIDY)/findings.txt; exit $$status

# The layout of .clang-format: `make format` applies it, `make format-check` names every file
# that differs and fails.
FORMATTED = $(shell find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | sort)
format: deps-format
	clang-format -i $(FORMATTED)

format-check: deps-format
	@differ=""; for f in $(FORMATTED); do \
	  clang-format --dry-run --Werror "$$f" >/dev/null 2>&1 || differ="$$differ $$f"; \
	done; \
	if [ -n "$$differ" ]; then \
	  echo "Not laid out as .clang-format says (make format puts them right):"; \
	  for f in $$differ; do echo "  $$f"; done; exit 1; \
	fi; echo "Every file is laid out as .clang-format says."

clean:
	rm -rf build
