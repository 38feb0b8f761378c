# Sourced by the tmux tests: a scratch folder $work and a tmux server of their own on a
# private socket, reached with `tm`, configured by $work/tmux.conf, gone when the test ends.
unset TMUX
work=$(mktemp -d)
socket=ichiji-test-$$-$RANDOM
: >"$work/tmux.conf"
tm() { tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap cleanup EXIT
