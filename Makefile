# Calls the CMake presets. `make` builds the release binary, `make run` starts the tutor,
# `make test` runs every test, `make install` installs the binary and the manual page
# under PREFIX (default /usr/local), honouring DESTDIR; `make uninstall` removes them.
.PHONY: build run test deps bench fuzz install uninstall clean

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The build whose binary and manual page are installed.
RELEASE ?= build/release
BINDIR = $(DESTDIR)$(PREFIX)/bin
MANDIR = $(DESTDIR)$(PREFIX)/share/man/man1

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

deps:
	@tools/ensure-deps

run: build
	@build/release/src/ichiji

test: deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: deps
	bench/run.sh

fuzz:
	fuzz/run.sh

install: build
	install -d "$(BINDIR)" "$(MANDIR)"
	install -m 755 "$(RELEASE)/src/ichiji" "$(BINDIR)/ichiji"
	install -m 644 "$(RELEASE)/doc/ichiji.1" "$(MANDIR)/ichiji.1"

uninstall:
	rm -f "$(BINDIR)/ichiji" "$(MANDIR)/ichiji.1"

clean:
	rm -rf build
