# Zumbledoo: `make play` builds and runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD_DIR := build
TEST_DIR := build/test

.PHONY: play build test bootstrap content clean web serve-web

bootstrap:
	@bash tools/bootstrap.sh

build: bootstrap
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DZB_TESTS=OFF >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/zumbledoo $(ARGS)

# The browser test in ctest plays the web page, so the page is built first.
test: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)
	JOBS=$(JOBS) bash tools/web/build.sh >/dev/null
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The web page in build/web/ (emscripten; the SDL libraries for it are built once and cached).
web: bootstrap
	JOBS=$(JOBS) bash tools/web/build.sh

# Serves build/web/ on this computer; `make serve-web HOST=192.168.1.20` (this computer's address on the
# home network) lets a phone on the same network open it. PORT=8080 by default.
HOST ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	python3 tools/web/serve.py --host $(HOST) --port $(PORT)

clean:
	rm -rf $(BUILD_DIR)
