#!/usr/bin/env bash
# ichiji --sheet from the command line: the usage errors with status 2, -o FILE, the prints
# chosen by name, the text form read back by `ichiji FILE`, the answer key, a teacher's own
# files, a missing one and one with refused lines.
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
  "--sheet -o" "--sheet --count 3 own.txt" "--sheet own.txt --level 2" "--sheet --seed 1 -" \
  "--sheet --print answers" "--sheet --print" "--print key" "--sheet --print key --answers-only"; do
  # shellcheck disable=SC2086
  s=$(status $args)
  [ "$s" = 2 ] || fail "ichiji $args gave status $s, not 2"
  head -c 8 err.txt | grep -qx 'ichiji: ' || fail "ichiji $args: $(cat err.txt)"
  [ ! -s out.txt ] || fail "ichiji $args wrote to standard output"
done

[ "$(status --sheet --level=3 --count 5 --seed 7 -o sheet.html)" = 0 ] || fail "-o: $(cat err.txt)"
[ ! -s out.txt ] || fail "-o FILE still wrote to standard output"
"$bin" --sheet --level 3 --count 5 --seed 7 | cmp - sheet.html || fail "-o FILE differs from stdout"
# The students' pages by default: no seed, command or link, no key and no solutions; the key's
# and the solutions' pages carry them, and all has the three parts in order.
! grep -q 'シード\|ichiji --\|#sheet=\|class="grid"' sheet.html || fail "the students' pages give the answers"
for print in key solutions; do
  "$bin" --sheet --level 3 --count 5 --seed 7 --print $print >$print.html
  grep -q "シード 7　ichiji --sheet --level 3 --count 5 --seed 7 --print $print　index.html#sheet=" \
    $print.html || fail "no seed, command or link on the $print's pages"
done
"$bin" --sheet --level 3 --count 5 --seed 7 --print all >all.html
[ "$(grep -o '<section class="[a-z]*"' all.html | tr '\n' ' ')" = \
  '<section class="problems" <section class="answers" <section class="solutions" ' ] ||
  fail "--print all: $(grep -o '<section class="[a-z]*"' all.html)"
"$bin" --sheet --level 3 --count 5 --seed 7 --answers-only | cmp - key.html ||
  fail "--answers-only is not --print key"
[ "$(status --sheet --count 2 --print key)" = 0 ] && grep -q 'シード [0-9]' out.txt || fail "no chosen seed"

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
# The key from the tutor's exact answers: 不能 and 不定, not a row read back.
printf '2x+1=2x+3\n3(x-1)=3x\nx+1=x+1\nx=5\n11x=31\n' >f.txt
[ "$(status --sheet --print key --format text f.txt)" = 0 ] || fail "key: $(cat err.txt)"
[ "$(cat out.txt)" = "$(printf '(1) 不能\n(2) 不能\n(3) 不定\n(4) ｘ = 5\n(5) ｘ = 31/11')" ] ||
  fail "the key reads $(cat out.txt)"
"$bin" --sheet --answers-only --format text f.txt | cmp - out.txt || fail "--answers-only differs"
"$bin" --sheet --answers-only f.txt >key.html
[ "$(grep -c '<i class="w">不</i><i class="w">能</i>' key.html)" = 2 ] || fail "不能 not in the key"
! grep -q '<i class="w">一</i>' key.html || fail "an echo row in the key"

# A file with refused lines: each named at its place, status 1, nothing written.
printf '2x=4\nhello\n2x=3=4\n3/4x=1\n' >bad.txt
s=$(status --sheet bad.txt -o bad.html)
[ "$s" = 1 ] || fail "a refused line gave status $s"
[ ! -e bad.html ] || fail "bad.html was created"
[ "$(cat err.txt)" = "ichiji: bad.txt:2: error 文字「h」がある
ichiji: bad.txt:3: error = が多すぎます
ichiji: bad.txt:4: error 分母に文字はこない
ichiji: bad.txt:4: error 3/4x が ４分の３ｘ なら 3x/4 か 3/4*x と書きます" ] || fail "bad.txt: $(cat err.txt)"
echo 'the sheet before' >kept.html
[ "$(status --sheet bad.txt -o kept.html)" = 1 ] && [ "$(cat kept.html)" = 'the sheet before' ] ||
  fail "a refused line changed the file of -o"
# Escape sequences, NUL and U+202E reach neither output raw, from a file or standard input.
printf '2x=4\n\n x\033[31m=1\n\342\200\256x=2\nx\000=1\n3x=36540812\n' >raw.txt
s=0
"$bin" --sheet --format text raw.txt - <bad.txt >out.txt 2>err.txt || s=$?
[ "$s" = 1 ] && [ ! -s out.txt ] || fail "raw.txt: status $s, $(wc -c <out.txt) bytes written"
[ "$(wc -l <err.txt)" = 8 ] || fail "raw.txt: $(cat err.txt)"
grep -qx 'ichiji: raw.txt:3: error 文字「^\[」がある' err.txt &&
  grep -qx 'ichiji: raw.txt:5: error 文字「^@」がある' err.txt &&
  grep -qx 'ichiji: raw.txt:6: error 桁数が多すぎます' err.txt &&
  grep -qx 'ichiji: standard input:2: error 文字「h」がある' err.txt || fail "raw.txt: $(cat err.txt)"
! LC_ALL=C grep -q "$(printf '[\001-\011\013-\037\177]\|\342\200\256')" err.txt &&
  [ "$(tr -d '\000' <err.txt | wc -c)" = "$(wc -c <err.txt)" ] ||
  fail "a control character reached standard error"

s=$(status --sheet -o /nonexistent/dir/sheet.html)
[ "$s" = 1 ] && grep -q '^ichiji: /nonexistent/dir/sheet.html: ' err.txt || fail "-o bad dir: $s"
echo "ok"
