SHELL := /bin/bash
# The two commands of the README:
#   make run   [DATE=1990-09-04]  builds and runs the program on play/
#                                 (the season directory; season/ is the source folder)
#   make test                     builds and runs every test
#   make package                  builds the Debian package
# and the checks beside them:
#   make test-sanitize            every test again, built with clang under ASan and UBSan
#   make fuzz [FUZZ_SECONDS=60]   each fuzz target for a set time
BUILD ?= build
DATE ?= 1990-09-04
PLAY ?= play
JOBS ?= $(shell nproc)
PACKAGES = cmake g++ make libncurses-dev libgtest-dev libgmock-dev libcli11-dev libbenchmark-dev libsqlite3-dev nlohmann-json3-dev tmux dpkg-dev groff-base chromium poppler-utils
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# clang and its sanitizer and libFuzzer runtimes, for the targets that need
# them (make test stays on GCC).
CLANG_PACKAGES = clang libclang-rt-14-dev
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = season_file_fuzz calendar_file_fuzz previous_file_fuzz script_parser_fuzz terminal_keys_fuzz terminal_decoder_fuzz program_fuzz history_file_fuzz

.PHONY: all deps clang-deps configure build run test test-sanitize fuzz bench package clean

all: build

deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links: the tests are built by `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target zantrel
	@[ -e $(PLAY)/FOOTBALL.DAT ] || $(BUILD)/frame/zantrel new-season $(PLAY)
	$(BUILD)/frame/zantrel --dir $(PLAY) --date $(DATE)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clang-deps:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(CLANG_PACKAGES)"

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int overflow included), in a build directory of its own. Any
# finding fails the test that made it.
test-sanitize: clang-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZANTREL_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, from its committed seeds (fuzz/corpus/)
# and dictionary (fuzz/*.dict); what it finds grows a corpus in the build
# directory, never the committed one. The inputs of fuzz/regressions/ (each
# once a finding) run first. A finding stops the run and is kept in
# $(FUZZ_BUILD)/findings/.
fuzz: clang-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZANTREL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zantrel_fuzzers
	@for t in $(FUZZ_TARGETS); do \
	  exe=$$(find $(FUZZ_BUILD) -name $$t -type f -perm -u+x | head -1); \
	  [ -n "$$exe" ] || { echo "no fuzz target $$t"; exit 1; }; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings; \
	  if [ -d fuzz/regressions/$$t ]; then \
	    $$exe fuzz/regressions/$$t/* >/dev/null 2>&1 || { $$exe fuzz/regressions/$$t/*; exit 1; }; fi; \
	  dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
	  echo "== $$t, $(FUZZ_SECONDS) s"; \
	  $$exe -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 $$dict \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$t- $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t 2>&1 | \
	    grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done|==|SUMMARY|INFO: seed)|ERROR|runtime error"; \
	  [ $${PIPESTATUS[0]} = 0 ] || exit 1; \
	done

# Benchmarks (Google Benchmark): every *_bench executable, not part of the tests.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target zantrel_benchmarks
	@for b in $$(find $(BUILD) -name '*_bench' -type f -perm -u+x | sort); do \
	  echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; \
	done

# The Debian package (CPack): $(BUILD)/zantrel_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
