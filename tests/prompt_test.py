#!/usr/bin/env python3
"""The interactive prompt, fed through a pipe and typed on a terminal: python3 prompt_test.py ORVANE."""
import os
import pty
import select
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from pathlib import Path

ORVANE = ""


def session(text, *options):
    return subprocess.run([ORVANE, *options, "--repl"], input=text, capture_output=True, text=True, timeout=60)


class PipedSessionTest(unittest.TestCase):
    def test_entries_run_when_complete_and_expressions_print_their_value(self):
        result = session('var count = 2\n'
                         'function twice(x)\n'
                         '  if x == null\n'
                         '    return 0\n'
                         '  end\n'
                         '  return x * 2\n'
                         'end\n'
                         'twice(count)\n'
                         'count = twice(count) + 1\n'
                         'count\n'
                         '"a" & count\n'
                         'MsgBox("shown")\n'
                         'null\n'
                         'count > 3 and {1}[0] == 1\n')
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout, '4\n5\n"a5"\nshown\n"ok"\ntrue\n')

    def test_errors_are_reported_with_their_place_and_the_prompt_goes_on(self):
        result = session('var half\n'
                         'function half(x)\n'
                         '  return x / 2\n'
                         'end\n'
                         'half("ten")\n'
                         'y = 1\n'
                         'var y = half(8)\n'
                         'y\n'
                         'Die()\n'
                         'y + 1\n'
                         'while y > 0\n'
                         '  y = y - 1\n')
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "4\n5\n")
        self.assertEqual(result.stderr,
                         "stdin:2:12: Number expected\n"
                         "  at half (stdin:2:12)\n"
                         "  at main (stdin:1:1)\n"
                         'stdin:1:1: Undeclared identifier "y"\n'
                         # the end of input ends the unfinished loop, which lacks its end
                         "stdin:3:1: Unexpected item\n")

    def test_the_prompt_takes_no_script_and_has_a_short_form(self):
        self.assertEqual(subprocess.run([ORVANE, "-i"], input="1 + 1\n", capture_output=True, text=True,
                                        timeout=60).stdout, "2\n")
        refused = subprocess.run([ORVANE, "--repl", "x.ovc"], capture_output=True, text=True, timeout=60)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("the prompt runs no script file: x.ovc", refused.stderr)


class TerminalSessionTest(unittest.TestCase):
    """Line editing and history through the line-editing library, on a pseudo-terminal."""

    def type_session(self, state, lines):
        """Types each line once the prompt shows, then Ctrl+D; returns everything the terminal showed."""
        pid, terminal = pty.fork()
        if pid == 0:
            os.execve(ORVANE, [ORVANE, "--repl"], dict(os.environ, XDG_STATE_HOME=state, TERM="dumb"))
        shown = b""
        deadline = time.monotonic() + 60

        def read_until(done):
            nonlocal shown
            while not done():
                ready, _, _ = select.select([terminal], [], [], max(0.0, deadline - time.monotonic()))
                self.assertTrue(ready, f"the session stopped answering: {shown!r}")
                try:
                    chunk = os.read(terminal, 4096)
                except OSError:  # the session has ended and closed the terminal
                    return
                if not chunk:
                    return
                shown += chunk

        def prompts():  # fresh prompts only: the line editor also redraws a prompt after "\r"
            return shown.startswith(b"> ") + shown.count(b"\n> ")

        def editing():  # the line editor reads keys one by one; typed earlier they could be lost
            return not termios.tcgetattr(terminal)[3] & termios.ICANON

        for count, keys in enumerate([*lines, b"\x04"], start=1):
            read_until(lambda: prompts() >= count)
            while not editing():
                self.assertLess(time.monotonic(), deadline, "the line editor never took the terminal")
                time.sleep(0.005)
            os.write(terminal, keys if keys == b"\x04" else keys + b"\r")
        read_until(lambda: False)
        os.close(terminal)
        _, status = os.waitpid(pid, 0)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        return shown.decode("utf-8", "replace")

    def test_history_is_kept_in_the_state_folder_and_recalled_with_the_up_key(self):
        with tempfile.TemporaryDirectory() as state:
            self.assertIn("42", self.type_session(state, [b"var kept = 6", b"kept * 7"]))
            history = Path(state, "orvane", "history").read_text()
            self.assertIn("kept", history)
            # A new session starts with that history: Up twice brings back the entry before its own.
            shown = self.type_session(state, [b"var kept = 3", b"\x1b[A\x1b[A"])
            self.assertIn("kept * 7", shown)
            self.assertIn("21", shown)


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
