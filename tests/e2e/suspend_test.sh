#!/usr/bin/env bash
# Ctrl-Z under a job-control shell in a tmux pane: while the tutor is stopped the terminal is
# back in its ordinary mode, and after `fg` the line being typed goes on and is answered.
# Usage: suspend_test.sh ICHIJI [SCREEN_DUMP]
set -euo pipefail

bin=$(realpath "$1")
if ! command -v tmux >/dev/null 2>&1 || ! command -v bash >/dev/null 2>&1; then
  echo "SKIP: tmux or bash is not installed here, no suspend test runs"
  exit 77
fi

. "$(dirname "$0")/tmux_server.sh"
mkdir "$work/home"

fail() {
  echo "FAIL: $*"
  tm capture-pane -p -t t || true
  exit 1
}

# waitFor TEXT: polls the pane for TEXT for up to 10 seconds.
waitFor() {
  for _ in $(seq 200); do
    tm capture-pane -p -t t | grep -q -F -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

tm new-session -d -x 80 -y 24 -s t \
  "env -i PATH=/usr/bin:/bin HOME=$work/home TERM=screen LANG=C.UTF-8 INPUTRC=/dev/null \
   ASAN_OPTIONS=\"${ASAN_OPTIONS:-}\" UBSAN_OPTIONS=\"${UBSAN_OPTIONS:-}\" bash --norc --noprofile -i"
waitFor '#' || waitFor '$' || fail "no shell prompt"
tm send-keys -t t "$bin" Enter
waitFor "一次方程式を入力しなさい?" || fail "no tutor prompt"
tm send-keys -t t "2x="
waitFor "しなさい? 2x=" || fail "the typed text is not shown"
tm send-keys -t t C-z
waitFor "Stopped" || fail "Ctrl-Z did not stop the tutor"
tm send-keys -t t "clear; stty -a | tr ';' '\n' | grep -o -w -E -- '-?(icanon|echo)' | tr '\n' ' '; echo" Enter
waitFor "icanon echo" || fail "the terminal is not in its ordinary mode while the tutor is stopped"
tm send-keys -t t "fg" Enter
waitFor "2x=" || fail "the line being typed is not shown again after fg"
tm send-keys -t t "6" Enter
waitFor "ｘ = 3" || fail "the line typed across the stop was not answered"
tm send-keys -t t Enter
waitFor "# " || waitFor '$ ' || fail "the tutor did not end"
echo "suspend test passed"
