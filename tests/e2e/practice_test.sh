#!/usr/bin/env bash
# Practice mode through a file and through a pipe, each compared with its transcript, and
# its options' usage errors.
set -uo pipefail
bin=$1
dir=$(dirname "$0")/practice
failed=0
check() {  # NAME EXPECTED-FILE COMMAND...
  local name=$1 expected=$2
  shift 2
  local actual status=0
  actual=$("$@" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$name: exit status $status" >&2
    failed=1
  fi
  if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
    echo "$name: output differs" >&2
    failed=1
  fi
}
# A file, a redirection and a pipe read alike: every blank line at the equation prompt is
# passed over, and the last line, an unreduced answer, closes its equation at the end.
check file "$dir/class_work.out" "$bin" -p "$dir/class_work.txt"
check redirection "$dir/class_work.out" sh -c "\"$bin\" --practice < \"$dir/class_work.txt\""
check pipe "$dir/class_work.out" sh -c "cat \"$dir/class_work.txt\" | \"$bin\" -p"
usage() {  # EXPECTED-MESSAGE ARGS...
  local expected=$1
  shift
  local out status=0
  out=$("$bin" "$@" </dev/null 2>&1 >/dev/null) || status=$?
  # The English line, the Japanese one with the same prefix, the pointer to --help.
  if [ "$status" -ne 2 ] || [ "$(head -1 <<<"$out")" != "$expected" ] ||
    [[ "$(sed -n 2p <<<"$out")" != "ichiji: "*[ぁ-ん]* ]] ||
    [ "$(sed -n '3,$p' <<<"$out")" != "Try 'ichiji --help' for more information." ]; then
    echo "ichiji $*: status $status, '$out'" >&2
    failed=1
  fi
}
usage "ichiji: invalid argument '7' for '--level' (1 to 6)" -p --level 7
usage "ichiji: invalid argument '0' for '--level' (1 to 6)" --level=0
usage "ichiji: invalid argument 'x' for '--seed' (0 to 2147483647)" -p --seed x
usage "ichiji: invalid argument '-1' for '--seed' (0 to 2147483647)" --seed=-1
usage "ichiji: option '--level' requires an argument" -p --level
usage "ichiji: option '--level' is used with -p or --sheet" --level 3
usage "ichiji: option '--seed' is used with -p or --sheet" --seed 5
exit $failed
