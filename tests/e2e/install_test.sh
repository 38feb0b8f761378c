#!/usr/bin/env bash
# `make install` into a temporary DESTDIR, the installed tutor and manual page used from
# there, and `make uninstall`. The build under test is installed (not remade).
# Usage: install_test.sh ICHIJI [SCREEN_DUMP]
set -euo pipefail

bin=$(realpath "$1")
root=$(realpath "$(dirname "$0")/../..")
build=$(dirname "$(dirname "$bin")")
if ! command -v make >/dev/null 2>&1; then
  echo "SKIP: make is not installed here"
  exit 77
fi
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# Not a job of the make that may have started the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
install_make() { make -s -C "$root" -o build RELEASE="$build" DESTDIR="$dest" PREFIX=/opt/ichiji "$@"; }

install_make install
installed=$dest/opt/ichiji/bin/ichiji
page=$dest/opt/ichiji/share/man/man1/ichiji.1
[ -x "$installed" ] || fail "no executable bin/ichiji under PREFIX"
[ -f "$page" ] && [ ! -x "$page" ] || fail "no manual page share/man/man1/ichiji.1 under PREFIX"

[ "$("$installed" --version)" = "ichiji 1.0.0" ] || fail "the installed tutor's --version: $("$installed" --version)"
answer=$(printf '2x=6\n' | "$installed") || fail "the installed tutor ends with status $?"
grep -qF 'ｘ = 3' <<<"$answer" || fail "the installed tutor does not answer 2x=6"
grep -qF 'ichiji 1.0.0' "$page" || fail "the manual page does not carry the version"

if command -v man >/dev/null 2>&1; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$dest/page.txt") ||
    fail "man -l failed: $warnings"
  [ -z "$warnings" ] || fail "man -l warns: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT EXAMPLES; do
    grep -qx "$section" "$dest/page.txt" || fail "the manual page has no $section"
  done
  grep -qF 'error 式が長すぎます' "$dest/page.txt" || fail "the manual page lacks an error line"
  # Every line within an 80-column terminal, a wide character taking two columns.
  wide=$(python3 -c '
import sys, unicodedata
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.rstrip("\n")
    if sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line) > 80:
        print(line)' "$dest/page.txt")
  [ -z "$wide" ] || fail "manual page lines wider than 80 columns: $wide"
else
  echo "man is not installed here: the manual page is not rendered"
fi

install_make uninstall
[ ! -e "$installed" ] && [ ! -e "$page" ] || fail "make uninstall left files behind"
echo "install test passed"
