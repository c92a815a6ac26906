# The two commands a newcomer needs: `make play` and `make test`. Everything installs what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)
# Tests, benchmarks and screenshots never need a display or a sound device.
HEADLESS_ENV := SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy}

.PHONY: setup configure build play test bench shots clean

setup:
	@scripts/setup

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# Starts the game (in a window when there is a display).
play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: running headless"; \
	  $(HEADLESS_ENV) $(BUILD)/game/partygame --headless --frames 600 $(ARGS); \
	else $(BUILD)/game/partygame $(ARGS); fi

test: build
	@$(HEADLESS_ENV) ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure $(CTEST_ARGS)

bench: PRESET = release
bench: build
	@for b in $$(find $(BUILD)/bench -maxdepth 3 -type f -perm -u+x -name 'bench_*' | sort); do \
	  echo "== $$b"; $(HEADLESS_ENV) $$b --benchmark_min_time=0.2 || exit 1; done

shots: build
	@if [ -x $(BUILD)/tools/shots/shots ]; then $(HEADLESS_ENV) $(BUILD)/tools/shots/shots --out docs/screens; \
	 else echo "The screenshot runner is not built yet"; exit 1; fi

clean:
	@rm -rf build
