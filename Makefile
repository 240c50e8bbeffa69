# Zumbledoo: `make play` builds and runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD_DIR := build
TEST_DIR := build/test

.PHONY: play build test bootstrap content clean

bootstrap:
	@bash tools/bootstrap.sh

build: bootstrap
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DZB_TESTS=OFF >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/zumbledoo $(ARGS)

test: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
