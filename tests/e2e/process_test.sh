#!/usr/bin/env bash
# The tutor as a process: end of input, signals, a closed pipe and bad bytes, on a
# pseudo-terminal and on pipes (see process_checks.py). Usage: process_test.sh ICHIJI [GROUP]...
set -euo pipefail
if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed here, no process tests run"
  exit 77
fi
exec python3 "$(dirname "$0")/process_checks.py" "$@"
