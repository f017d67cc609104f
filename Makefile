# The two commands of the README:
#   make run   [DATE=1990-09-04]  builds and runs the program on play/
#                                 (the season directory; season/ is the source folder)
#   make test                     builds and runs every test
#   make package                  builds the Debian package
BUILD ?= build
DATE ?= 1990-09-04
PLAY ?= play
JOBS ?= $(shell nproc)
PACKAGES = cmake g++ make libncurses-dev libgtest-dev libgmock-dev libcli11-dev libbenchmark-dev libsqlite3-dev nlohmann-json3-dev tmux dpkg-dev groff-base chromium poppler-utils
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test bench package clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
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
	rm -rf $(BUILD)
