#!/usr/bin/env bash
# The tutor in a real terminal emulator: tmux panes of 80x24 (and one narrower), typed
# into with send-keys and read back with capture-pane. After every typed line the pane
# must show exactly what the in-memory console shows for the same lines (screen_dump).
# Usage: tmux_test.sh ICHIJI SCREEN_DUMP
set -euo pipefail

bin=$(realpath "$1")
dump=$(realpath "$2")

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed here (tools/ensure-deps installs it), no terminal tests run"
  exit 77
fi

export LC_ALL=C.UTF-8
. "$(dirname "$0")/tmux_server.sh"
home=$work/home
mkdir "$home" "$work/cwd"
cat >"$work/tmux.conf" <<'EOF'
set -g status off
set -g remain-on-exit on
set -g history-limit 10000
EOF

# Each step builds on the screen of the one before: the first failure ends the test.
fail() {
  echo "FAIL: $*"
  exit 1
}

# start NAME COLUMNS LOCALE: a pane running the tutor with an empty HOME, no inputrc and
# LANG/LC_ALL as given; a line printed before it shows whether the tutor clears the screen.
start() {
  local name=$1 columns=$2 locale=$3
  cat >"$work/run-$name" <<EOF
#!/bin/sh
echo 'text left on the terminal before the tutor'
cd "$work/cwd"
env -i HOME="$home" INPUTRC=/dev/null LANG=$locale LC_ALL=$locale TERM="\$TERM" PATH=/usr/bin:/bin \
  ASAN_OPTIONS="\${ASAN_OPTIONS:-}" UBSAN_OPTIONS="\${UBSAN_OPTIONS:-}" "$bin"
printf '[exit %d]\n' \$?
EOF
  chmod +x "$work/run-$name"
  : >"$work/typed-$name"
  tm new-session -d -x "$columns" -y 24 -s "$name" "$work/run-$name"
}

capture() { tm capture-pane -p -e -t "$1"; }

# wait_for NAME WHAT CHECK...: polls the pane until the command CHECK succeeds on the
# capture in $work/screen, for up to 15 s; `on_timeout` may explain more.
on_timeout() { echo "--- pane:"; cat -v "$work/screen"; }
wait_for() {
  local name=$1 what=$2
  shift 2
  local i
  for ((i = 0; i < 300; i++)); do
    capture "$name" >"$work/screen"
    if "$@"; then return 0; fi
    sleep 0.05
  done
  on_timeout
  fail "$name: $what"
}

# The pane must equal screen_dump's picture of the lines typed so far.
same_as_model() {
  "$dump" --columns "$columns" <"$work/typed-$name" >"$work/expected"
  cmp -s "$work/screen" "$work/expected"
}
model_diff() {
  echo "--- diff (in-memory console, pane):"
  diff <(cat -v "$work/expected") <(cat -v "$work/screen") || true
}
expect_model() {
  local name=$1 columns=$2
  on_timeout() { model_diff; }
  wait_for "$name" "$3: the pane differs from the in-memory console" same_as_model
  on_timeout() { echo "--- pane:"; cat -v "$work/screen"; }
}

# type NAME COLUMNS TEXT: types a line and waits for the answer and the next prompt.
type_line() {
  tm send-keys -t "$1" -l -- "$3"
  tm send-keys -t "$1" Enter
  printf '%s\n' "$3" >>"$work/typed-$1"
  expect_model "$1" "$2" "after typing $3"
}

# type_bytes NAME HEX...: types raw bytes (send-keys -H) as a line.
type_bytes() {
  local name=$1
  shift
  tm send-keys -t "$name" -H "$@"
  tm send-keys -t "$name" Enter
  local hex
  for hex in "$@"; do printf "\\x$hex" >>"$work/typed-$name"; done
  printf '\n' >>"$work/typed-$name"
  expect_model "$name" 80 "after the bytes $*"
}

prompt_row_is() { grep -qxF -- "$1" <(sed 's/\x1b\[[0-9;]*m//g' "$work/screen"); }

# end NAME: an empty line ends the tutor with status 0, and what the terminal shows next
# is in the default colour.
end() {
  local name=$1
  tm send-keys -t "$name" Enter
  wait_for "$name" "the tutor ends with status 0" grep -q '^\(.\[[0-9;]*m\)\?\[exit 0\]$' \
    "$work/screen"
  local row
  row=$(tm capture-pane -p -t "$name" | grep -n '^\[exit 0\]$' | cut -d: -f1)
  local line
  line=$(tm capture-pane -p -e -t "$name" -S $((row - 1)) -E $((row - 1)))
  [ "$line" = "[exit 0]" ] || fail "$name: after the tutor the terminal colour is not the default: $(cat -v <<<"$line")"
}

# --- 80x24, UTF-8 -------------------------------------------------------------------
start main 80 C.UTF-8
expect_model main 80 "the start screen"
grep -q 'text left on the terminal' "$work/screen" && fail "main: the screen was not cleared"
head -1 "$work/screen" | grep -qxF '+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+' ||
  fail "main: the banner is not on the top row"
sed -n 13p "$work/screen" | grep -qxF '一次方程式を入力しなさい?' ||
  fail "main: the prompt is not on row 12 under the instructions"

type_line main 80 '2(5x/3-6)=3-(5-4x)'

# Enough to scroll the window several times, stacked fractions drawn on the bottom row
# among them, rejected lines in between.
for equation in '2x-6=3' 'x/3+1=2' '3(3x/5+5/2)=(x+1)/4' '2x+3' 'x/2=1/3' '1/2x=3' '5=x' \
  '(x+1)/3=x/2' '0x=2' '0x=0' '2x=3y' 'x/7=1/3' '3(x+1)/2=6' '2x/5-1/3=x/4'; do
  type_line main 80 "$equation"
done

# History: arrow-up recalls the previous line, which is edited and submitted.
type_line main 80 '2x=6'
tm send-keys -t main Up
wait_for main "arrow-up recalls 2x=6" prompt_row_is '一次方程式を入力しなさい? 2x=6'
tm send-keys -t main BSpace
tm send-keys -t main -l 8
tm send-keys -t main Enter
printf '2x=8\n' >>"$work/typed-main"
expect_model main 80 "after recalling 2x=6 and changing it to 2x=8"

# Backspace over a full-width character takes both of its columns.
tm send-keys -t main -l '2ｘ'
wait_for main "the typed 2ｘ shows" prompt_row_is '一次方程式を入力しなさい? 2ｘ'
tm send-keys -t main BSpace
wait_for main "backspace removes the whole ｘ" prompt_row_is '一次方程式を入力しなさい? 2'
tm send-keys -t main -l 'x=4'
tm send-keys -t main Enter
printf '2x=4\n' >>"$work/typed-main"
expect_model main 80 "after 2ｘ, backspace, x=4"

# Bad bytes: what readline echoes and the answer are what the model shows.
type_bytes main 32 78 3d 31 80                  # a stray continuation byte
type_bytes main 78 3d c0 af                     # an overlong form
type_bytes main 78 3d ed a0 80                  # a surrogate
type_bytes main 78 3d f4 90 80 80               # above U+10FFFF
type_bytes main 78 3d ff                        # a byte no UTF-8 has
# A C1 CSI and a right-to-left override: readline takes each as U+FFFD, as it shows it.
for hex in "c2 9b" "e2 80 ae"; do
  # shellcheck disable=SC2086
  tm send-keys -t main -H 78 3d $hex 33 31 6d
  tm send-keys -t main Enter
  printf 'x=\xef\xbf\xbd31m\n' >>"$work/typed-main"
  expect_model main 80 "after x=, the bytes $hex and 31m"
done
type_bytes main 78 3d 31 e3 81                  # a sequence cut at the end of the line
tm send-keys -t main -l 'x=1'
tm send-keys -t main C-v Escape
tm send-keys -t main -l '[31m'
tm send-keys -t main Enter
printf 'x=1\x1b[31m\n' >>"$work/typed-main"
expect_model main 80 "after a literal ESC typed with Ctrl-V"

end main
[ -z "$(ls -A "$home")" ] || fail "the tutor left files in HOME: $(ls -A "$home")"

# --- The C locale: the program still reads and shows UTF-8 --------------------------
start clocale 80 C
expect_model clocale 80 "the start screen under LANG=C"
type_line clocale 80 'x/2=3'
tm send-keys -t clocale -l '2ｘ'
wait_for clocale "typed 2ｘ shows under LANG=C" prompt_row_is '一次方程式を入力しなさい? 2ｘ'
tm send-keys -t clocale BSpace
tm send-keys -t clocale -l 'x=4'
tm send-keys -t clocale Enter
printf '2x=4\n' >>"$work/typed-clocale"
expect_model clocale 80 "after 2ｘ, backspace, x=4 under LANG=C"
end clocale

# --- 60 columns: each row folds where the terminal wraps it -------------------------
start narrow 60 C.UTF-8
expect_model narrow 60 "the start screen at 60 columns"
type_line narrow 60 '2(5x/3-6)=3-(5-4x)'
type_line narrow 60 'x/3+1=2'
end narrow

[ -z "$(ls -A "$home")" ] || fail "the tutor left files in HOME: $(ls -A "$home")"
echo "all terminal checks passed"
