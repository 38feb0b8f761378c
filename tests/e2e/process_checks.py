#!/usr/bin/env python3
"""The tutor as a process, on a pseudo-terminal and on pipes: end of input, signals, a
closed pipe, bytes no equation has, read and write errors, the command line and files.
Every run is checked for its exit status and for control characters reaching the output.
Usage: process_checks.py ICHIJI [GROUP]...: the groups are the test_GROUP functions below,
every one of them when none is named (CMake makes a test of each)."""

import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unicodedata

BIN = os.path.abspath(sys.argv[1])
# The prompt as both writers show it (a pipe drops the blank after it).
PROMPT = "一次方程式を入力しなさい?".encode()
WORK = tempfile.mkdtemp()
HOME = os.path.join(WORK, "home")
os.mkdir(HOME)
ENV = {
    "HOME": HOME,
    "INPUTRC": "/dev/null",
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
    "TERM": "xterm",
    "PATH": "/usr/bin:/bin",
}
for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
    if name in os.environ:
        ENV[name] = os.environ[name]
TIMEOUT = 30

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


# --- What may reach the output ---------------------------------------------------------

# Cursor and colour sequences of the terminal writer and of readline's redisplay, and
# readline's bracketed paste on and off.
CSI = re.compile(rb"\x1b\[[0-9;]*[mHJKABCDGP@X]|\x1b\[\?2004[hl]")


def terminal_fault(out):
    """Why `out` (bytes for a terminal) is not safe to show, or None."""
    text = CSI.sub(b"", out)
    for i, b in enumerate(text):
        if b == 0x1B:
            return "an escape sequence other than cursor and colour: %r" % text[i : i + 12]
        if (b < 0x20 and b not in (0x0A, 0x0D, 0x08)) or b == 0x7F:
            return "the control byte 0x%02x near %r" % (b, text[max(0, i - 12) : i + 4])
    return text_fault(text)


def pipe_fault(out):
    """Why `out` (bytes for a pipe) is not plain text, or None."""
    for i, b in enumerate(out):
        if (b < 0x20 and b != 0x0A) or b == 0x7F:
            return "the control byte 0x%02x near %r" % (b, out[max(0, i - 12) : i + 4])
    return text_fault(out)


def text_fault(text):
    try:
        decoded = text.decode("utf-8")
    except UnicodeDecodeError as e:
        return "bytes that are not UTF-8: %s" % e
    for ch in decoded:
        if 0x80 <= ord(ch) <= 0x9F:
            return "the C1 control U+%04X" % ord(ch)
        if unicodedata.category(ch) in ("Cf", "Zl", "Zp", "Mn", "Me"):
            return "the invisible or format character U+%04X" % ord(ch)
    return None


# --- Runs --------------------------------------------------------------------------------


def wait_status(proc, timeout=TIMEOUT):
    """Exit status (128+n for a signal death) and the child's resource usage; after
    `timeout` (0: look once) the child is killed unless that is 0, and the status is None."""
    deadline = time.time() + timeout
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            proc.returncode = os.waitstatus_to_exitcode(status)
            code = proc.returncode
            return (128 - code if code < 0 else code), usage
        if timeout == 0:
            return None, None
        if time.time() >= deadline:
            break
        time.sleep(0.01)
    proc.kill()
    os.wait4(proc.pid, 0)
    proc.returncode = -9
    return None, None


class Terminal:
    """The tutor on a pseudo-terminal of 80x24 that is its controlling terminal."""

    def __init__(self, stdin_pipe=False, ignore=(), env=None):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        self.settings = termios.tcgetattr(self.slave)
        self.out = b""

        def child():
            os.setsid()
            fcntl.ioctl(1, termios.TIOCSCTTY, 0)
            for s in ignore:
                signal.signal(s, signal.SIG_IGN)

        self.proc = subprocess.Popen(
            [BIN],
            stdin=subprocess.PIPE if stdin_pipe else self.slave,
            stdout=self.slave,
            stderr=self.slave,
            env=dict(ENV, **(env or {})),
            cwd=WORK,
            preexec_fn=child,
        )

    def read(self, seconds=0.05):
        """Reads what the tutor wrote, waiting up to `seconds` for it (a little longer
        while it keeps writing, but never past a second)."""
        stop = time.time() + max(seconds, 0) + 1
        while time.time() < stop and select.select([self.master], [], [], seconds)[0]:
            try:
                chunk = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not chunk:
                return
            self.out += chunk
            seconds = 0.05

    def expect(self, pattern, start=0, count=1):
        """Waits until `pattern` occurs `count` times in the output from `start` on."""
        deadline = time.time() + TIMEOUT
        while self.out.count(pattern, start) < count and time.time() < deadline:
            self.read(0.1)
        return self.out.count(pattern, start) >= count

    def type(self, data):
        """Writes `data` as typed keys, reading the output meanwhile so that neither side
        blocks the other. False when the tutor did not take it all within TIMEOUT."""
        os.set_blocking(self.master, False)
        deadline = time.time() + TIMEOUT
        while data and time.time() < deadline:
            readable, writable, _ = select.select([self.master], [self.master], [], 1)
            if readable:
                self.read(0)
            if writable:
                try:
                    data = data[os.write(self.master, data[:4096]) :]
                except BlockingIOError:
                    pass
        os.set_blocking(self.master, True)
        return not data

    def finish(self):
        # Reading on while waiting: a tutor blocked on a full terminal would never end.
        deadline = time.time() + TIMEOUT
        status = usage = None
        while status is None and time.time() < deadline:
            self.read(0.01)
            status, usage = wait_status(self.proc, 0)
        if status is None:
            status, usage = wait_status(self.proc, 0.1)
        self.read(0.2)
        restored = termios.tcgetattr(self.slave) == self.settings
        os.close(self.master)
        os.close(self.slave)
        return status, usage, restored


def run_pipe(data, timeout=TIMEOUT, args=()):
    proc = subprocess.Popen(
        [BIN, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        env=ENV, cwd=WORK,
    )
    result = {}

    def feed():
        try:
            proc.stdin.write(data)
            proc.stdin.close()
        except BrokenPipeError:
            pass

    def drain(stream, key):
        result[key] = stream.read()

    threads = [threading.Thread(target=feed)]
    threads += [threading.Thread(target=drain, args=(proc.stdout, "out"))]
    threads += [threading.Thread(target=drain, args=(proc.stderr, "err"))]
    for t in threads:
        t.start()
    status, usage = wait_status(proc, timeout)
    for t in threads:
        t.join(timeout)
    return status, result.get("out", b""), result.get("err", b""), usage


# --- End of input ----------------------------------------------------------------------


def test_end_of_input():
    for name, data in [("no input at all", b""), ("a last line without its line end", b"2x=6")]:
        status, out, err, _ = run_pipe(data)
        check(status == 0, "pipe, %s: exit status %s, not 0" % (name, status))
        check(out.count(PROMPT) == (2 if data else 1), "pipe, %s: prompts %d" % (name, out.count(PROMPT)))
        check(err == b"", "pipe, %s: wrote to stderr: %r" % (name, err[:200]))
        check(pipe_fault(out) is None, "pipe, %s: %s" % (name, pipe_fault(out)))

    t = Terminal()
    check(t.expect(PROMPT), "terminal: no prompt")
    t.type(b"\x04")
    status, _, restored = t.finish()
    check(status == 0, "terminal, Ctrl-D at the prompt: exit status %s, not 0" % status)
    check(restored, "terminal, Ctrl-D: the terminal settings were not restored")
    check(terminal_fault(t.out) is None, "terminal, Ctrl-D: %s" % terminal_fault(t.out))


# --- Signals ---------------------------------------------------------------------------

RESET_LINE = b"\x1b[0m\r\n"


def test_signals():
    cases = [
        ("Ctrl-C", signal.SIGINT, lambda t: t.type(b"\x03")),
        ("Ctrl-\\", signal.SIGQUIT, lambda t: t.type(b"\x1c")),
        ("SIGTERM", signal.SIGTERM, lambda t: t.proc.send_signal(signal.SIGTERM)),
        ("SIGHUP", signal.SIGHUP, lambda t: t.proc.send_signal(signal.SIGHUP)),
    ]
    for name, number, send in cases:
        for typed in (b"", b"2x=", "2ｘ".encode() * 50):
            what = "terminal, %s after %r" % (name, typed[:8])
            t = Terminal()
            check(t.expect(PROMPT), what + ": no prompt")
            t.type(typed)
            if typed:
                t.expect(typed[-3:])
            send(t)
            status, _, restored = t.finish()
            check(status == 128 + number, "%s: exit status %s, not %d" % (what, status, 128 + number))
            check(restored, what + ": the terminal settings were not restored")
            check(t.out.endswith(RESET_LINE), "%s: output ends %r, not with the colour reset and a line end" % (what, t.out[-20:]))
            check(terminal_fault(t.out) is None, "%s: %s" % (what, terminal_fault(t.out)))

    # In the middle of answering lines from a pipe on the terminal.
    t = Terminal(stdin_pipe=True)

    def feed():
        try:
            for _ in range(1000):
                t.proc.stdin.write(b"2(5x/3-6)=3-(5-4x)\n3(3x/5+5/2)=(x+1)/4\n" * 100)
        except (BrokenPipeError, ValueError, OSError):
            pass

    threading.Thread(target=feed, daemon=True).start()
    check(t.expect(b"-" * 79, count=20), "pipe to terminal: no answers")
    t.proc.send_signal(signal.SIGTERM)
    status, _, _ = t.finish()
    check(status == 143, "pipe to terminal, SIGTERM while answering: exit status %s" % status)
    check(t.out.endswith(RESET_LINE), "pipe to terminal, SIGTERM while answering: output ends %r" % t.out[-20:])

    # Reading a pipe with the terminal as the output, and pipes on both ends.
    t = Terminal(stdin_pipe=True)
    # Without a line editor the prompt row is shown with the line read; the rows above it first.
    check(t.expect("(例)".encode()), "pipe to terminal: no instructions")
    t.proc.send_signal(signal.SIGTERM)
    status, _, _ = t.finish()
    check(status == 143, "pipe to terminal, SIGTERM: exit status %s" % status)
    check(t.out.endswith(RESET_LINE), "pipe to terminal, SIGTERM: output ends %r" % t.out[-20:])
    t.proc.stdin.close()

    proc = subprocess.Popen([BIN], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=ENV, cwd=WORK)
    proc.stdin.write(b"2x=6\n")
    proc.stdin.flush()
    out = b""
    deadline = time.time() + TIMEOUT
    # The prompt row with the typed line is written once that line is read.
    while PROMPT not in out and time.time() < deadline:
        if select.select([proc.stdout], [], [], 0.1)[0]:
            out += proc.stdout.read1(1 << 16)
    proc.send_signal(signal.SIGINT)
    status, _ = wait_status(proc)
    out += proc.stdout.read()
    proc.stdin.close()
    check(status == 130, "pipes, SIGINT: exit status %s" % status)
    check(pipe_fault(out) is None, "pipes, SIGINT: %s" % pipe_fault(out))

    # A signal ignored when the tutor starts (nohup) stays ignored.
    t = Terminal(ignore=(signal.SIGHUP,))
    check(t.expect(PROMPT), "ignored SIGHUP: no prompt")
    t.proc.send_signal(signal.SIGHUP)
    t.type(b"2x=6\r")
    check(t.expect(PROMPT, count=2), "ignored SIGHUP: the tutor did not go on")
    t.type(b"\r")
    status, _, _ = t.finish()
    check(status == 0, "ignored SIGHUP: exit status %s, not 0" % status)


# --- A closed pipe ---------------------------------------------------------------------


def test_closed_pipe():
    path = os.path.join(WORK, "many.in")
    with open(path, "wb") as f:
        f.write(b"2(5x/3-6)=3-(5-4x)\n" * 20000)
    for name, endless in [("a file", False), ("endless input", True)]:
        stdin = subprocess.PIPE if endless else open(path, "rb")
        proc = subprocess.Popen([BIN], stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV, cwd=WORK)
        if endless:
            def feed():
                try:
                    while True:
                        proc.stdin.write(b"2x=6\n" * 1000)
                except (BrokenPipeError, ValueError, OSError):
                    pass
            threading.Thread(target=feed, daemon=True).start()
        for _ in range(3):
            proc.stdout.readline()
        proc.stdout.close()  # like `| head -3`
        status, usage = wait_status(proc)
        err = proc.stderr.read()
        check(status == 141, "closed pipe, %s: exit status %s, not 141 (None: still running)" % (name, status))
        check(err == b"", "closed pipe, %s: wrote to stderr: %r" % (name, err[:200]))
        if usage is not None:
            check(usage.ru_utime < 10, "closed pipe, %s: %.1f s of CPU" % (name, usage.ru_utime))


# --- Bytes no equation has -------------------------------------------------------------

# (name, bytes of the line, whether the line reaches the parser as typed on a terminal;
# escape sequences typed on a terminal are keys for the line editor, not text)
BAD_LINES = [
    ("a NUL byte", b"2x\x00=6", True),
    ("a stray continuation byte", b"2x=6\x80", True),
    ("an overlong form", b"2x=\xc0\xaf", True),
    ("an overlong three-byte form", b"2x=\xe0\x80\xaf", True),
    ("a surrogate", b"2x=\xed\xa0\x80", True),
    ("above U+10FFFF", b"2x=\xf4\x90\x80\x80", True),
    ("bytes no UTF-8 has", b"2x=\xfe\xff", True),
    ("a sequence cut at the end", b"2x=6\xe3\x81", True),
    ("C1 controls", b"2x=\xc2\x85\xc2\x9b31m", True),
    ("format, separator and combining characters",
     "2x=6\u2028\u2029\u00ad\u0301\u202e\u20dd".encode(), True),
    ("a CSI sequence", b"\x1b[31m2x=6\x1b[2J", False),
    ("an OSC sequence", b"\x1b]0;title\x072x=6", False),
    ("a DEL", b"2x=6\x7f", False),
    ("a line of several megabytes", b"1" * (4 << 20) + b"x=2", True),
]


def answer_of(out, start):
    """The output between the typed line at `start` and the next prompt."""
    end = out.find(PROMPT, start)
    return out[start:end] if end >= 0 else b""


def test_bad_lines():
    for name, line, as_typed in BAD_LINES:
        status, out, err, usage = run_pipe(line + b"\n2x=6\n")
        what = "pipe, " + name
        check(status == 0, "%s: exit status %s" % (what, status))
        check(err == b"", "%s: wrote to stderr %r" % (what, err[:200]))
        check(pipe_fault(out) is None, "%s: %s" % (what, pipe_fault(out)))
        check(out.count(PROMPT) == 3, "%s: %d prompts, not 3" % (what, out.count(PROMPT)))
        first = out.find(PROMPT)
        check(b"error " in answer_of(out, out.find(b"\n", first)), what + ": no error line before the next prompt")

        t = Terminal()
        what = "terminal, " + name
        check(t.expect(PROMPT), what + ": no prompt")
        # A control character goes into the line as typed after Ctrl-V.
        if as_typed:
            line = re.sub(rb"[\x00-\x1f]", lambda m: b"\x16" + m.group(0), line)
        check(t.type(line), what + ": the line is taken slowly")
        mark = len(t.out)
        t.type(b"\r")
        check(t.expect(PROMPT, count=2), what + ": no prompt after the line")
        if as_typed:
            check(b"error " in answer_of(t.out, mark), what + ": no error line before the next prompt")
        t.type(b"\x04")
        status, usage, restored = t.finish()
        check(status == 0, "%s: exit status %s" % (what, status))
        check(restored, what + ": the terminal settings were not restored")
        check(terminal_fault(t.out) is None, "%s: %s" % (what, terminal_fault(t.out)))

    # A literal ESC typed with Ctrl-V Esc.
    t = Terminal()
    check(t.expect(PROMPT), "terminal, Ctrl-V Esc: no prompt")
    t.type(b"2x=6\x16\x1b[31m")
    mark = len(t.out)
    t.type(b"\r")
    check(t.expect(PROMPT, count=2), "terminal, Ctrl-V Esc: no prompt after the line")
    check(b"error " in answer_of(t.out, mark), "terminal, Ctrl-V Esc: no error line")
    t.type(b"\x04")
    status, _, _ = t.finish()
    check(status == 0 and terminal_fault(t.out) is None, "terminal, Ctrl-V Esc: %s %s" % (status, terminal_fault(t.out)))


def test_memory_is_bounded():
    """A line of 64 MB costs no more memory than one of 1 MB, on a pipe and on a terminal."""

    def pipe_peak(megabytes):
        status, _, _, usage = run_pipe(b"1" * (megabytes << 20) + b"x=2\n", timeout=120)
        check(status == 0, "pipe, a line of %d MB: exit status %s" % (megabytes, status))
        return usage.ru_maxrss if usage else 0  # kilobytes

    def terminal_peak(megabytes):
        t = Terminal()
        check(t.expect(PROMPT), "terminal, long line: no prompt")
        check(t.type(b"1" * (megabytes << 20) + b"x=2\r"), "terminal, a line of %d MB is taken slowly" % megabytes)
        check(t.expect(PROMPT, count=2), "terminal, a line of %d MB: no prompt after it" % megabytes)
        t.type(b"\x04")
        status, usage, _ = t.finish()
        check(status == 0, "terminal, a line of %d MB: exit status %s" % (megabytes, status))
        return usage.ru_maxrss if usage else 0

    for where, peak, small, large in [("pipe", pipe_peak, 1, 64), ("terminal", terminal_peak, 1, 16)]:
        grown = peak(large) - peak(small)
        check(grown < 16 * 1024, "%s: a line of %d MB took %d kB more than one of %d MB" % (where, large, grown, small))


# --- Over-long lines and the byte-order mark ---------------------------------------------

TOO_LONG = "error 式が長すぎます\n".encode()


def test_long_lines():
    # (line, whether it is refused for its length): the limit is 4096 bytes.
    cases = [(b"1" * 4093 + b"x=2", False), (b"1" * 4094 + b"x=2", True), (b"1+" * 300000 + b"x=2", True)]
    for line, refused in cases:
        what = "pipe, a line of %d bytes" % len(line)
        status, out, err, _ = run_pipe(line + b"\n2x=6\n")
        check(status == 0 and err == b"", "%s: exit status %s, stderr %r" % (what, status, err[:200]))
        second = out.find(PROMPT, out.find(PROMPT) + 1)
        check(out[:second].endswith(TOO_LONG) == refused and out.count(TOO_LONG) == refused,
              "%s: answered %r" % (what, out[second - 80 : second]))
        check(out.count(PROMPT) == 3, "%s: %d prompts, not 3" % (what, out.count(PROMPT)))

    t = Terminal()
    check(t.expect(PROMPT), "terminal, long line: no prompt")
    t.type(b"1+" * 5000 + b"x=2")
    mark = len(t.out)
    t.type(b"\r")
    check(t.expect(PROMPT, start=mark), "terminal, long line: no prompt after it")
    answer = answer_of(t.out, mark)
    check(TOO_LONG.strip() in answer and answer.count(b"error ") == 1, "terminal, long line: answered %r" % answer[-80:])
    t.type(b"\x04")
    status, _, _ = t.finish()
    check(status == 0, "terminal, long line: exit status %s" % status)

    # A byte-order mark starting the input is not part of the first line.
    _, plain, _, _ = run_pipe(b"2x=6\n3x=1\n")
    for data in (b"\xef\xbb\xbf2x=6\n3x=1\n", b"\xef\xbb\xbf\n2x=6\n3x=1\n"):
        status, out, _, _ = run_pipe(data)
        check(status == 0, "byte-order mark: exit status %s" % status)
        check(out.replace(PROMPT + b"\n", b"", data.startswith(b"\xef\xbb\xbf\n")) == plain,
              "byte-order mark %r: the output differs from the same lines without it" % data[:8])
    # Anywhere else it is a character like any other.
    _, out, _, _ = run_pipe(b"2x=6\n\xef\xbb\xbf3x=1\n")
    check(out.count(b"error ") == 1, "a byte-order mark on the second line is not an error")


# --- Read and write errors, the command line and files ------------------------------------


def run(args=(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, pass_fds=()):
    """Runs the tutor to its end; (status, stdout, stderr)."""
    proc = subprocess.run([BIN, *args], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          env=ENV, cwd=WORK, timeout=TIMEOUT, pass_fds=pass_fds)
    return proc.returncode, proc.stdout or b"", proc.stderr


def test_errors():
    equations = os.path.join(WORK, "equations.txt")
    with open(equations, "wb") as f:
        f.write(b"2x=6\n" * 5000)
    closed_stdin = lambda: os.close(0)
    cases = [
        # (what, how it runs, the stream or file named in the message)
        ("a full disk", lambda: run(stdin=open(equations, "rb"), stdout=open("/dev/full", "wb")), b"standard output"),
        ("a directory as input", lambda: run(stdin=os.open(WORK, os.O_RDONLY)), b"standard input"),
        ("a directory as a file", lambda: run(args=[WORK]), WORK.encode()),
        ("a closed input", lambda: subprocess.run([BIN], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV,
                                                  cwd=WORK, timeout=TIMEOUT, preexec_fn=closed_stdin), b"standard input"),
    ]
    for what, how, named in cases:
        result = how()
        status, err = (result.returncode, result.stderr) if hasattr(result, "returncode") else (result[0], result[2])
        check(status == 1, "%s: exit status %s, not 1" % (what, status))
        check(err.startswith(b"ichiji: " + named + b": ") and err.count(b"\n") == 1,
              "%s: the message is %r" % (what, err))

    # A missing file among others: the others are answered, in order, and the status is 1.
    first, second = os.path.join(WORK, "first.txt"), os.path.join(WORK, "second.txt")
    with open(first, "wb") as f:
        f.write(b"\r\n2x=6\r\n\r\n\n3x=1")  # a teacher's sheet: blank lines, CRLF
    with open(second, "wb") as f:
        f.write(b"x/2=1\n\n")
    _, expected, _, _ = run_pipe(b"2x=6\n3x=1\nx/2=1\n")
    missing = os.path.join(WORK, "missing.txt")
    status, out, err = run(args=[first, missing, second])
    check(status == 1, "a missing file among others: exit status %s" % status)
    check(err == b"ichiji: %s: No such file or directory\n" % missing.encode(), "a missing file: %r" % err)
    check(out == expected, "files with blank lines and CRLF: not answered as the lines piped")
    status, out, err = run(args=[first, "--", "-"], stdin=open(second, "rb"))
    check((status, out, err) == (0, expected, b""), "files, then - for standard input: %s %r" % (status, err))
    status, out, _ = run(args=[first], stdin=open(second, "rb"))
    check(status == 0 and out == run_pipe(b"2x=6\n3x=1\n")[1], "with a file given, standard input is read")


def test_command_line():
    status, out, err = run(args=["--help"])
    check(status == 0 and err == b"", "--help: exit status %s, stderr %r" % (status, err))
    for text in (b"Usage: ichiji [OPTION]... [FILE]...", b"--version", "終了ステータス".encode(), b"Example"):
        check(text in out, "--help does not show %r" % text)
    check(PROMPT not in out, "--help starts the tutor")
    check(run(args=["--version"])[:2] == (0, b"ichiji 1.0.0\n"), "--version: %r" % (run(args=["--version"]),))
    for args, complaint in [(["--colour"], b"unrecognized option '--colour'"), (["-q"], b"invalid option -- 'q'"),
                            (["file.txt", "--bad"], b"unrecognized option '--bad'")]:
        status, out, err = run(args=args)
        check(status == 2 and out == b"", "%s: exit status %s, output %r" % (args, status, out[:80]))
        check(err.startswith(b"ichiji: " + complaint + b"\n") and b"--help" in err, "%s: %r" % (args, err))
    # After `--` an option is a file name.
    status, _, err = run(args=["--", "--help"])
    check(status == 1 and err.startswith(b"ichiji: --help: "), "-- --help: %s %r" % (status, err))


# --- A terminal that understands no escape sequence -----------------------------------------


def test_dumb_terminal():
    t = Terminal(env={"TERM": "dumb"})
    check(t.expect(PROMPT), "TERM=dumb: no prompt")
    t.type(b"2(5x/3-6)=3-(5-4x)\r")
    check(t.expect(PROMPT, count=2), "TERM=dumb: no answer")
    t.type(b"2x=")
    t.proc.send_signal(signal.SIGTERM)
    status, _, restored = t.finish()
    check(status == 143 and restored, "TERM=dumb, SIGTERM: exit status %s, restored %s" % (status, restored))
    check(b"\x1b" not in t.out, "TERM=dumb: an escape sequence was written: %r" % t.out[t.out.find(b"\x1b") :][:20])
    check("ｘ = -15".encode() in t.out, "TERM=dumb: the answer is not shown")


def test_colour_from_terminfo():
    # Colour where the terminal's terminfo description has it; the screen is cleared and the
    # answer shown whatever TERM says.
    for term, colour in (("xterm", True), ("vt100", False), ("xterm-mono", False),
                         ("no-such-terminal", False)):
        t = Terminal(env={"TERM": term})
        check(t.expect(PROMPT), "TERM=%s: no prompt" % term)
        t.type(b"2(5x/3-6)=3-(5-4x)\r")
        check(t.expect(PROMPT, count=2), "TERM=%s: no answer" % term)
        t.type(b"\r")
        status, _, restored = t.finish()
        check(status == 0 and restored, "TERM=%s: exit status %s, restored %s" % (term, status, restored))
        check((b"\x1b[31m" in t.out) == colour, "TERM=%s: colour %s" % (term, not colour))
        check(b"\x1b[H\x1b[2J" in t.out, "TERM=%s: the screen was not cleared" % term)
        check("ｘ = -15".encode() in t.out, "TERM=%s: the answer is not shown" % term)


GROUPS = {name[len("test_"):]: f for name, f in list(globals().items()) if name.startswith("test_")}
unknown = [name for name in sys.argv[2:] if name not in GROUPS]
if unknown:
    print("process_checks.py: no group %s (the groups: %s)" % (", ".join(unknown), " ".join(GROUPS)))
    sys.exit(2)
for test in [GROUPS[name] for name in sys.argv[2:]] or GROUPS.values():
    started = time.time()
    test()
    print("%s: %.1f s" % (test.__name__, time.time() - started), flush=True)
check(os.listdir(HOME) == [], "the tutor left files in HOME: %s" % os.listdir(HOME))
subprocess.run(["rm", "-rf", WORK])
if failures:
    print("%d process check(s) failed" % len(failures))
    sys.exit(1)
print("all process checks passed")
