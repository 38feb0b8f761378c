#!/usr/bin/env bash
# The page's module under Node, on a pipe, prints byte for byte what the console host
# prints through a pipe: for every end-to-end transcript, for lines with the bytes a pipe
# may bring (CR LF, controls, bytes that are not UTF-8, full-width digits, no last line
# end, a byte-order mark, an over-long line, blank lines), for the typed-forms table of
# the parser's tests, and for a few thousand generated equations; and in practice mode, for
# a class's typed working and for problems drawn by "?" at each level from one seed; with
# --lcm for the generated equations.
# Usage: pipe_test.sh ICHIJI MODULE.js GEN_EQUATIONS
set -euo pipefail
native=$1
module=$2
generate=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$module" ]; then
  echo "$module is missing: run make web" >&2
  exit 1
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$generate" 3000 7 >"$dir/generated-7.in"
# The inputs of the typed-forms table, with its \uXXXX and \t read as JSON reads them.
node -e '
  const fs = require("fs");
  for (const line of fs.readFileSync(process.argv[1], "utf8").split("\n")) {
    if (line === "" || line.startsWith("#")) continue;
    process.stdout.write(JSON.parse("\"" + line.slice(0, line.lastIndexOf(" ⇒")) + "\"") + "\n");
  }' "$here/../tutor/typed_forms.txt" >"$dir/typed-forms.in"
"$generate" 2000 1222 >"$dir/generated-1222.in"
printf '2x=4\r\n3x=9\r\nx\t=1\n\x1b[A\n2x=\xff\n２ｘ＝４\n\n \n4x=8\n' >"$dir/bytes.in"
printf '2x=4\n5x/3=2' >"$dir/no-last-end.in"
{ printf '\xef\xbb\xbf2x=4\n'; head -c 5000 /dev/zero | tr '\0' 7; printf 'x=1\r\n3x=9\n'; } \
  >"$dir/mark-and-long-line.in"

status=0
for input in "$here"/../e2e/transcripts/*.in "$dir"/*.in; do
  "$native" <"$input" >"$dir/native.out"
  node "$here/pipe_runner.js" "$module" <"$input" >"$dir/web.out"
  if ! cmp -s "$dir/native.out" "$dir/web.out"; then
    echo "differs for $(basename "$input"):" >&2
    diff "$dir/native.out" "$dir/web.out" | head -20 >&2 || true
    status=1
  fi
done
# --lcm: the denominators cleared by their least common multiple.
for input in "$dir/generated-7.in" "$dir/generated-1222.in"; do
  "$native" --lcm <"$input" >"$dir/native.out"
  node "$here/pipe_runner.js" "$module" --lcm <"$input" >"$dir/web.out"
  if ! cmp -s "$dir/native.out" "$dir/web.out"; then
    echo "--lcm differs for $(basename "$input"):" >&2
    diff "$dir/native.out" "$dir/web.out" | head -20 >&2 || true
    status=1
  fi
done
# Practice: the same lines and the same seed give the same rows.
practise() {  # NAME INPUT ARGS...
  local name=$1 input=$2
  shift 2
  "$native" --practice "$@" <"$input" >"$dir/native.out"
  node "$here/pipe_runner.js" "$module" --practice "$@" <"$input" >"$dir/web.out"
  if ! cmp -s "$dir/native.out" "$dir/web.out"; then
    echo "practice differs for $name:" >&2
    diff "$dir/native.out" "$dir/web.out" | head -20 >&2 || true
    status=1
  fi
}
practise class_work "$here/../e2e/practice/class_work.txt"
# Each problem given up at once, a hint for the next, and a wrong line for the third.
printf '?\n\n?\n?\n?\n?\n\n?\nx=0\n\n\n' >"$dir/problems.in"
for level in 1 2 3 4 5 6; do
  practise "problems of level $level" "$dir/problems.in" --level $level --seed $((level * 101))
done
exit $status
