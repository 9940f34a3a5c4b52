# Two commands for a fresh Debian machine: `make demo` and `make test`, and
# `make dist` for the release zip (build/dist/Kestrune-<version>.zip). Each
# installs what is missing first (scripts/setup.sh).
.PHONY: all demo test build setup clean dist

all: build

setup:
	@bash scripts/setup.sh

build: setup
	bash scripts/configure.sh native && cmake --build --preset native
	bash scripts/configure.sh windows && cmake --build --preset windows

demo:
	@bash scripts/demo.sh

test:
	@bash scripts/test.sh

dist: setup
	@bash scripts/dist.sh

clean:
	rm -rf build
