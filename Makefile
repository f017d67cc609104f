# The two commands of the README:
#   make run   [DATE=1990-09-04]  builds and runs the program on play/
#                                 (the season directory; season/ is the source folder)
#   make test                     builds and runs every test
BUILD ?= build
DATE ?= 1990-09-04
PLAY ?= play
JOBS ?= $(shell nproc)
PACKAGES = cmake g++ make libncurses-dev libgtest-dev libgmock-dev libcli11-dev libbenchmark-dev nlohmann-json3-dev tmux
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test bench clean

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

build: deps
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@[ -e $(PLAY)/FOOTBALL.DAT ] || $(BUILD)/frame/zantrel new-season $(PLAY)
	$(BUILD)/frame/zantrel --dir $(PLAY) --date $(DATE)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Benchmarks (Google Benchmark): every *_bench executable, not part of the tests.
bench: deps
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target zantrel_benchmarks
	@for b in $$(find $(BUILD) -name '*_bench' -type f -perm -u+x | sort); do \
	  echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; \
	done

clean:
	rm -rf $(BUILD)
