#!/usr/bin/env bash
# The tutor at its edges in a real terminal (tmux panes run from `sh -c`, so that no
# shell repairs the terminal after it): Ctrl-\, a bracketed paste, the rest of a paste
# that is not bracketed, a pipe on standard output, NO_COLOR.
# Usage: edges_test.sh ICHIJI [SCREEN_DUMP]
set -euo pipefail

bin=$(realpath "$1")
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed here (tools/ensure-deps installs it), no terminal tests run"
  exit 77
fi

. "$(dirname "$0")/tmux_server.sh"
mkdir "$work/home"
printf 'set -g status off\nset -g remain-on-exit on\n' >"$work/tmux.conf"
prompt='一次方程式を入力しなさい?'

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t "$pane" | cat -v || true
  exit 1
}

# start NAME [VAR=VALUE...] -- SCRIPT: a pane running `sh -c SCRIPT`, where $ICHIJI is the
# tutor with an empty HOME, no inputrc and TERM=screen, and the variables given.
start() {
  pane=$1
  shift
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1") && shift; done
  shift
  cat >"$work/env-$pane" <<EOF
ICHIJI="env -i HOME=$work/home INPUTRC=/dev/null LANG=C.UTF-8 PATH=/usr/bin:/bin TERM=screen \
ASAN_OPTIONS=${ASAN_OPTIONS:-} UBSAN_OPTIONS=${UBSAN_OPTIONS:-} ${vars[*]:-} $bin"
EOF
  tm new-session -d -x 80 -y 24 -s "$pane" "sh -c '. $work/env-$pane; $1'"
}

# waitFor WHAT TEXT: polls the pane for TEXT (a fixed string) for up to 15 seconds.
waitFor() {
  local i
  for ((i = 0; i < 300; i++)); do
    tm capture-pane -p -t "$pane" | grep -F -- "$2" >/dev/null && return 0
    sleep 0.05
  done
  fail "$pane: $1"
}

count() { tm capture-pane -p -t "$pane" | grep -c -F -- "$1" || true; }

# --- Ctrl-\ ends the tutor with 131 and leaves the terminal in its ordinary mode -------
# (The shell catches SIGQUIT itself, or Ctrl-\ would end it too; the tutor starts with the
# default action, as a caught signal is reset by exec.)
start quit -- 'trap : QUIT; $ICHIJI; echo "[exit $?]"; stty -a | tr ";" "\n" | grep -o -w -E -- "-?(icanon|echo)" | tr "\n" " "; echo "[stty]"'
waitFor "no prompt" "$prompt"
tm send-keys -t quit -l '2x='
waitFor "the typed text is not shown" "$prompt 2x="
tm send-keys -t quit 'C-\'
waitFor "Ctrl-\\ did not end the tutor with 131" "[exit 131]"
waitFor "the terminal is not in its ordinary mode after Ctrl-\\" "icanon echo [stty]"

# --- A bracketed paste with CRLF and blank lines: every line answered, then the prompt ---
start paste -- '$ICHIJI; echo "[exit $?]"'
waitFor "no prompt" "$prompt"
tm set-buffer -b sheet "$(printf '2x=6\r\n\r\n\r\n3x=12\r\n\r\nx/2=5\r\n')"
tm paste-buffer -p -r -b sheet -t paste
waitFor "the third pasted line is not answered" "ｘ = 10"
[ "$(count 'ｘ = 3')" = 1 ] && [ "$(count 'ｘ = 4')" = 1 ] || fail "the pasted lines are not each answered once"
sleep 0.3
[ "$(count '[exit')" = 0 ] || fail "a blank line inside the paste ended the tutor"
tm capture-pane -p -t paste | grep -v '^$' | tail -1 | grep -xF "$prompt" >/dev/null ||
  fail "the tutor does not wait at the prompt after the paste"
tm send-keys -t paste Enter
waitFor "an empty line typed after the paste does not end the tutor" "[exit 0]"

# --- Without brackets, a blank line ends the tutor and the rest of the paste is gone -----
start rest -- '$ICHIJI; echo "[exit $?]"; read line; echo "[read: $line]"'
waitFor "no prompt" "$prompt"
tm set-buffer -b rest "$(printf '2x=6\n\nleft over\n')"
tm paste-buffer -b rest -t rest
waitFor "the blank line does not end the tutor" "[exit 0]"
tm send-keys -t rest -l 'typed later'
tm send-keys -t rest Enter
waitFor "the shell does not read on" "[read: "
[ "$(count '[read: typed later]')" = 1 ] || fail "the rest of the paste reached the next program"

# --- A pipe on standard output: the prompt on the terminal, a complete log in the pipe ----
start tee -- '$ICHIJI | tee '"$work/log"'; echo "[exit $?]"'
waitFor "no prompt with standard output a pipe" "$prompt"
tm send-keys -t tee -l '2(5x/3-6)=3-(5-4x)'
tm send-keys -t tee Enter
waitFor "the answer does not come through the pipe" "ｘ = -15"
tm send-keys -t tee Enter
waitFor "the tutor does not end" "[exit 0]"
printf '2(5x/3-6)=3-(5-4x)\n' | "$bin" >"$work/piped"
cmp -s "$work/log" "$work/piped" || {
  diff <(cat -v "$work/piped") <(cat -v "$work/log") || true
  fail "the log differs from what a piped session writes"
}

# --- The reader of the output goes away: 141, the terminal in its ordinary mode ----------
start head -- '{ $ICHIJI; echo "[exit $?]" >&2; } | head -1; stty -a | tr ";" "\n" | grep -o -w -E -- "-?(icanon|echo)" | tr "\n" " "; echo "[stty]"'
waitFor "no prompt with standard output a pipe" "$prompt"
tm send-keys -t head -l '2x=6'
tm send-keys -t head Enter
waitFor "the tutor does not end with 141 when its reader is gone" "[exit 141]"
waitFor "the terminal is not in its ordinary mode after SIGPIPE" "icanon echo [stty]"

# --- A file, then - for the terminal: the file answered, then the prompt, ended by Ctrl-D --
printf '2x=6\n' >"$work/sheet.txt"
start files -- '$ICHIJI '"$work/sheet.txt"' -; echo "[exit $?]"'
waitFor "the file is not answered" "ｘ = 3"
waitFor "no prompt for - on the terminal" "$prompt"
tm send-keys -t files Enter
tm send-keys -t files -l '3x=12'
tm send-keys -t files Enter
waitFor "the line typed for - is not answered" "ｘ = 4"
tm send-keys -t files C-d
waitFor "Ctrl-D does not end the last input" "[exit 0]"

# --- NO_COLOR: the same text, no colour ------------------------------------------------
start nocolour NO_COLOR=1 -- '$ICHIJI; echo "[exit $?]"'
waitFor "no prompt" "$prompt"
tm send-keys -t nocolour -l '2x-6=0'
tm send-keys -t nocolour Enter
waitFor "no answer under NO_COLOR" "ｘ = 3"
tm capture-pane -p -e -t nocolour | grep $'\e\\[' >/dev/null && fail "colour is shown under NO_COLOR"
tm send-keys -t nocolour Enter
waitFor "the tutor does not end under NO_COLOR" "[exit 0]"

echo "all edge checks passed"
