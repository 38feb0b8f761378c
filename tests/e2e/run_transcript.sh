#!/usr/bin/env bash
# Pipes NAME.in into the tutor and compares its whole output with NAME.out.
set -euo pipefail
bin=$1
input=$2
expected=${input%.in}.out
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
status=0
"$bin" <"$input" >"$actual" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "exit status $status" >&2
  exit 1
fi
if ! diff -u "$expected" "$actual"; then
  exit 1
fi
