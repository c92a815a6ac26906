# The two commands a newcomer needs: `make play` and `make test`. Everything installs what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)
# Tests, benchmarks and screenshots never need a display or a sound device.
HEADLESS_ENV := SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy}

.PHONY: setup configure build play test bench shots clean server fuzz soak web web-serve web-test

setup:
	@scripts/setup

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# Starts the game (in a window when there is a display). Without PARTYGAME_BACKEND a local backend
# with bot players starts beside it (stopped when the game ends); if none comes up the game plays offline.
play: build
	@if [ -z "$$PARTYGAME_BACKEND" ] && [ -x $(BUILD)/server/partyserver ]; then \
	  portfile=$$(mktemp -u); \
	  $(BUILD)/server/partyserver --host 127.0.0.1 --port 0 --port-file $$portfile $(SERVER_ARGS) >/dev/null 2>&1 & server=$$!; \
	  trap 'kill $$server 2>/dev/null; rm -f '$$portfile EXIT; \
	  for i in $$(seq 50); do [ -s $$portfile ] && break; sleep 0.1; done; \
	  if [ -s $$portfile ]; then export PARTYGAME_BACKEND=http://127.0.0.1:$$(cat $$portfile); echo "Local backend: $$PARTYGAME_BACKEND"; \
	  else echo "No backend came up: the game plays offline"; fi; \
	fi; \
	if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: running headless"; \
	  $(HEADLESS_ENV) $(BUILD)/game/partygame --headless --frames 600 $(ARGS); \
	else $(BUILD)/game/partygame $(ARGS); fi

test: build
	@$(HEADLESS_ENV) ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure $(CTEST_ARGS)

# Long runs of what ctest runs short: ten simulated minutes of four kicked ragdolls; then the
# whole game (tools/soak, docs/soak.md): one process each playing 10, 100 and SOAK_TOURNAMENTS
# tournaments (peak memory), SOAK_TOURNAMENTS more in processes of 10 at odd frame times, the
# determinism check with a drawn run, SOAK_KILLS kills with restarts, and the skill levels' win
# rates over SOAK_ROUNDS rounds. `make soak PRESET=asan` runs it under the sanitizers.
SOAK_TOURNAMENTS ?= 1000
SOAK_KILLS ?= 200
SOAK_ROUNDS ?= 200
SOAK_JOBS ?= 4
SOAK := $(HEADLESS_ENV) $(BUILD)/tools/soak/soak --jobs $(SOAK_JOBS)
soak: build
	@$(HEADLESS_ENV) PG_SOAK_SECONDS=600 $(BUILD)/tests/game/characters/characters_ragdoll_tests \
	  --gtest_filter='*FourKickedRagdolls*'
	@PARTYSERVER_CLOSE_KILLS=50 ctest --test-dir $(BUILD) --output-on-failure -R 'server_.*CloseKill'
	@for n in 10 100 $(SOAK_TOURNAMENTS); do $(SOAK) --seed $$n tournaments --count $$n --per-process $$n || exit 1; done
	@$(SOAK) --seed 5000 tournaments --count $(SOAK_TOURNAMENTS) --per-process 10
	@$(SOAK) determinism --render-frames 600
	@$(SOAK) kills --count $(SOAK_KILLS)
	@$(HEADLESS_ENV) PG_REWARD_KILLS=50 $(BUILD)/tests/e2e/reward_kill_tests
	@$(SOAK) skill --rounds $(SOAK_ROUNDS)

bench: PRESET = release
bench: build
	@echo "Benchmarks:"; sed 's|^|  |' $(BUILD)/bench/benchmarks.txt
	@for b in $$(cat $(BUILD)/bench/benchmarks.txt); do \
	  echo "== $$b"; $(HEADLESS_ENV) $$b --benchmark_min_time=0.2 || exit 1; done

shots: build
	@if [ -x $(BUILD)/tools/shots/shots ]; then $(HEADLESS_ENV) $(BUILD)/tools/shots/shots --out docs/screens; \
	 else echo "The screenshot runner is not built yet"; exit 1; fi

# The backend on loopback, its data in the user's data folder (docs/server.md); bots fill the boards.
SERVER_ARGS ?= --demo-players 200
server: configure
	@cmake --build $(BUILD) -j$(JOBS) --target partyserver
	@$(BUILD)/server/partyserver --host 127.0.0.1 $(SERVER_ARGS)

# The server's request parsers and the game's parsers of stored texts under libFuzzer,
# FUZZ_SECONDS each, new finds kept in fuzz/corpus and fuzz/game/corpus. Both sides always run.
FUZZ_SECONDS ?= 60
fuzz: setup
	@status=0; scripts/fuzz --seconds $(FUZZ_SECONDS) --keep || status=1; \
	 scripts/fuzz-game --seconds $(FUZZ_SECONDS) --keep || status=1; exit $$status

# The browser build into build/web (installs emscripten and builds its libraries once), its page
# server (on loopback; LAN=1 also on the local network, PORT=N) and the browser test.
web:
	@scripts/web-build

web-serve:
	@scripts/web-serve $(if $(LAN),--lan) $(if $(PORT),--port $(PORT))

web-test:
	@scripts/web-test

clean:
	@rm -rf build
