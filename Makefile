# Calls the CMake presets. `make` builds the release binary, `make run` starts the tutor,
# `make test` runs every test, `make install` installs the binary and the manual page
# under PREFIX (default /usr/local), honouring DESTDIR; `make uninstall` removes them.
# `make web` builds the web page build/web/index.html; `make bench-web` times it.
# `make bench` times the benchmarks against their targets; `make bench-check` runs each of
# their cases once, untimed, and fails when one does not give its expected output.
# `make unicode-table` writes src/screen/unicode_table.h again from the Unicode data.
.PHONY: build run test deps web web-deps bench bench-check bench-web fuzz install uninstall \
	clean unicode-table

# The install steps share apt and npm: one target at a time (the builds are parallel inside).
.NOTPARALLEL:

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

# Debian's emscripten runs its tools on the machine's Node, which finds their modules there.
EM_NODE_PATH = $(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs

web:
	@tools/ensure-web-deps --build
	NODE_PATH=$(EM_NODE_PATH) emcmake cmake --preset web >/dev/null
	NODE_PATH=$(EM_NODE_PATH) cmake --build --preset web

web-deps:
	@tools/ensure-web-deps

test: deps web web-deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

# The screen's table of hidden and wide characters, written again from the Unicode data
# (Debian's unicode-data, installed for this alone); a build needs only the committed file.
unicode-table:
	@tools/ensure-deps --unicode
	tools/gen_unicode_table.py /usr/share/unicode src/screen/unicode_table.h

bench: deps
	bench/run.sh

bench-check: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench --target pipeline_bench practice_bench
	build/bench/bench/pipeline_bench --check
	build/bench/bench/practice_bench --check

bench-web: web web-deps
	node bench/web_bench.js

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
