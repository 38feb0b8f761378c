#!/usr/bin/env bash
# ichiji --sheet from the command line: the usage errors with status 2, -o FILE, the text
# form read back by `ichiji FILE`, a teacher's own files and a missing one.
# Usage: sheet_test.sh ICHIJI [SCREEN_DUMP]
set -euo pipefail

bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*"
  exit 1
}

# status ARGS...: the exit status of ichiji ARGS, its standard error in err.txt.
status() {
  local s=0
  "$bin" "$@" >out.txt 2>err.txt </dev/null || s=$?
  echo "$s"
}

for args in "--sheet --level 0" "--sheet --level 7" "--sheet --level x" "--sheet --count 0" \
  "--sheet --count 201" "--sheet --seed -1" "--sheet --seed 2147483648" "--sheet --seed 1.5" \
  "--sheet --seed" "--sheet --format pdf" "--count 3" "--answers-only" "--sheet=1" \
  "--sheet -o"; do
  # shellcheck disable=SC2086
  s=$(status $args)
  [ "$s" = 2 ] || fail "ichiji $args gave status $s, not 2"
  head -c 8 err.txt | grep -qx 'ichiji: ' || fail "ichiji $args: $(cat err.txt)"
  [ ! -s out.txt ] || fail "ichiji $args wrote to standard output"
done

[ "$(status --sheet --level=3 --count 5 --seed 7 -o sheet.html)" = 0 ] || fail "-o: $(cat err.txt)"
[ ! -s out.txt ] || fail "-o FILE still wrote to standard output"
"$bin" --sheet --level 3 --count 5 --seed 7 | cmp - sheet.html || fail "-o FILE differs from stdout"
grep -q 'シード 7' sheet.html || fail "no seed in the footer"
[ "$(status --sheet --count 2)" = 0 ] && grep -q 'シード [0-9]' out.txt || fail "no chosen seed"

# The text form, answered by the tutor as a file of equations.
"$bin" --sheet --format text --level 4 --seed 7 >problems.txt
[ "$(wc -l <problems.txt)" = 20 ] || fail "the text form has $(wc -l <problems.txt) lines"
"$bin" problems.txt >answers.txt
[ "$(grep -c '^一 次 方 程 式' answers.txt)" = 20 ] || fail "not every problem was solved"
! grep -q '^error' answers.txt || fail "a problem was refused: $(grep '^error' answers.txt)"

# A teacher's own file (CRLF and blank lines as ichiji FILE reads them) becomes the sheet.
printf '2x=6\r\n\r\n3(x-1)=x+5\n' >own.txt
[ "$(status --sheet --format text own.txt)" = 0 ] || fail "own file: $(cat err.txt)"
[ "$(cat out.txt)" = "$(printf '2x=6\n3(x-1)=x+5')" ] || fail "own file read as $(cat out.txt)"
s=$(status --sheet own.txt missing.txt)
[ "$s" = 1 ] || fail "a missing file gave status $s"
grep -qx 'ichiji: missing.txt: No such file or directory' err.txt || fail "$(cat err.txt)"
grep -q '3(x-1) = x+5' out.txt || fail "the sheet of the files that were read is missing"
s=$(status --sheet -o /nonexistent/dir/sheet.html)
[ "$s" = 1 ] && grep -q '^ichiji: /nonexistent/dir/sheet.html: ' err.txt || fail "-o bad dir: $s"
echo "ok"
