SHELL := /bin/bash
# The two commands of the README:
#   make run   [DATE=1990-09-04]  builds and runs the program on play/
#                                 (the season directory; season/ is the source folder)
#   make test                     builds and runs every test
#   make package                  builds the Debian package
# and the checks beside them:
#   make test-sanitize            every test again, built with clang under ASan and UBSan
#   make fuzz [FUZZ_SECONDS=60]   each fuzz target for a set time
#   make format-check             the sources clang-format would change (make format applies it)
BUILD ?= build
DATE ?= 1990-09-04
PLAY ?= play
JOBS ?= $(shell nproc)
# Debian's packages, by the command that needs them (the README's
# dependency table says the same). Building and running the program, for
# every command (make build, make run):
RUN_PACKAGES = cmake g++ make libncurses-dev libcli11-dev libsqlite3-dev nlohmann-json3-dev
# make test adds GoogleTest, to build the tests, and the tools some tests
# use; a test whose tool is missing skips itself with a note, so where
# nothing can be installed (not root, no sudo) make test names what is
# missing and runs the rest.
TEST_PACKAGES = libgtest-dev libgmock-dev
TEST_TOOL_PACKAGES = tmux groff-base chromium poppler-utils dpkg-dev clang-format
# make bench adds Google Benchmark; make package dpkg-dev (the package's
# dependencies from the libraries the program links); make test-sanitize
# and make fuzz clang and its sanitizer and libFuzzer runtimes (make test
# stays on GCC).
BENCH_PACKAGES = libbenchmark-dev
PACKAGE_PACKAGES = dpkg-dev
CLANG_PACKAGES = clang libclang-rt-14-dev
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The sources the house format covers: every .h and .cpp of the tree's
# folders, the build folders left out.
FORMAT_SOURCES = $(shell git ls-files '*.h' '*.cpp')
FORMAT_PACKAGES = clang-format

.PHONY: all deps configure build run test test-sanitize fuzz bench bench-build format format-check package clean

all: build

# What the command asked for needs, on top of the program's own (set per
# command below; a command's prerequisites see its values).
NEED =
WANT =
test: NEED = $(TEST_PACKAGES)
test: WANT = $(TEST_TOOL_PACKAGES)
bench bench-build: NEED = $(TEST_PACKAGES) $(BENCH_PACKAGES)
package: NEED = $(PACKAGE_PACKAGES)
test-sanitize: NEED = $(TEST_PACKAGES) $(CLANG_PACKAGES)
test-sanitize: WANT = $(TEST_TOOL_PACKAGES)
fuzz: NEED = $(CLANG_PACKAGES)
format format-check: NEED = $(FORMAT_PACKAGES)

deps:
	@tools/install-packages.sh "$(RUN_PACKAGES) $(NEED)" "$(WANT)"

configure: deps
	cmake -S . -B $(BUILD) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links: the tests are built by `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target zantrel
	@[ -e $(PLAY)/FOOTBALL.DAT ] || $(BUILD)/frame/zantrel new-season $(PLAY)
	$(BUILD)/frame/zantrel --dir $(PLAY) --date $(DATE)

# Every test, then the skipped ones with the reason each gives.
test: build
	@cd $(BUILD) && { ctest --output-on-failure -j $(JOBS); status=$$?; \
	  awk -f $(CURDIR)/tools/skipped.awk Testing/Temporary/LastTest.log; exit $$status; }

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int overflow included), in a build directory of its own. Any
# finding fails the test that made it.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZANTREL_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && { ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS); status=$$?; \
	  awk -f $(CURDIR)/tools/skipped.awk Testing/Temporary/LastTest.log; exit $$status; }

# Each fuzz target (every *_fuzz executable the build made, found as the
# benchmarks are) for FUZZ_SECONDS, from its committed seeds (fuzz/corpus/)
# and dictionary (fuzz/*.dict); what it finds grows a corpus in the build
# directory, never the committed one. The inputs of fuzz/regressions/ (each
# once a finding) run first. A finding stops the run and is kept in
# $(FUZZ_BUILD)/findings/.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZANTREL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zantrel_fuzzers
	@targets=$$(find $(FUZZ_BUILD) -name '*_fuzz' -type f -perm -u+x | sort); \
	[ -n "$$targets" ] || { echo "no fuzz targets in $(FUZZ_BUILD)"; exit 1; }; \
	for exe in $$targets; do \
	  t=$$(basename $$exe); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings; \
	  if [ -d fuzz/regressions/$$t ]; then \
	    $$exe fuzz/regressions/$$t/* >/dev/null 2>&1 || { $$exe fuzz/regressions/$$t/*; exit 1; }; fi; \
	  dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
	  seeds=""; [ -d fuzz/corpus/$$t ] && seeds=fuzz/corpus/$$t; \
	  echo "== $$t, $(FUZZ_SECONDS) s"; \
	  $$exe -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 $$dict \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$t- $(FUZZ_BUILD)/corpus/$$t $$seeds 2>&1 | \
	    grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done|==|SUMMARY|INFO: seed)|ERROR|runtime error"; \
	  [ $${PIPESTATUS[0]} = 0 ] || exit 1; \
	done

# Benchmarks (Google Benchmark): every *_bench executable, not part of the
# tests. bench-build only builds them (CI does, so that a change that breaks
# one is seen).
bench-build: configure
	cmake --build $(BUILD) -j $(JOBS) --target zantrel_benchmarks

bench: bench-build
	@for b in $$(find $(BUILD) -name '*_bench' -type f -perm -u+x | sort); do \
	  echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; \
	done

# The house format (.clang-format, clang-format 14 from Debian's clang-format
# package). format-check changes nothing and fails listing the files that
# are not formatted; format rewrites them in place.
format-check: deps
	@unformatted=""; for f in $(FORMAT_SOURCES); do \
	  clang-format --dry-run --Werror "$$f" >/dev/null 2>&1 || unformatted="$$unformatted $$f"; \
	done; \
	if [ -n "$$unformatted" ]; then echo "not formatted (make format):"; printf '  %s\n' $$unformatted; exit 1; fi

format: deps
	clang-format -i $(FORMAT_SOURCES)

# The Debian package (CPack): $(BUILD)/zantrel_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
