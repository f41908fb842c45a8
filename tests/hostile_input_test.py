#!/usr/bin/env python3
"""Inputs that never end or exhaust a limit: python3 hostile_input_test.py ORVANE."""
import os
import resource
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORVANE = ""
TOO_LARGE = "larger than 256 MB"


def run(*args, cwd=None, limit=None):
    return subprocess.run([ORVANE, "--headless", *args], cwd=cwd, capture_output=True, text=True, timeout=60,
                          preexec_fn=limit)


def sanitized():
    """The sanitizer build reserves far more address space than any memory limit allows."""
    libraries = subprocess.run(["ldd", ORVANE], capture_output=True, text=True).stdout
    return "libasan" in libraries


class InputTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="orvane-hostile-"))

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.folder)])

    def script(self, text):
        path = self.folder / "case.ovc"
        path.write_text(text)
        return str(path)

    def test_files_that_never_end_are_refused_with_their_reason(self):
        huge = self.folder / "huge.events"  # sparse: one byte more than the limit
        with open(huge, "wb") as file:
            file.truncate((256 << 20) + 1)
        script = self.script('MsgBox("ran")\n')
        result = run("/dev/zero")
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertEqual(result.stderr, f"/dev/zero: cannot read script: {TOO_LARGE}\n")
        result = run("--events", str(huge), script)
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertIn(f"cannot read the events file: {TOO_LARGE}", result.stderr)
        # The registry is read when a script first asks; it stays empty and the script goes on.
        result = run("--registry", "/dev/zero", self.script("MsgBox(Count(InstalledApplications()))\n"))
        self.assertEqual((result.returncode, result.stdout), (0, "0\n"))
        self.assertEqual(result.stderr, f"/dev/zero: registry file not read: {TOO_LARGE}\n")
        include = self.script('include "/dev/zero"\nMsgBox("ran")\n')
        result = run(include)
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertEqual(result.stderr, f"{include}:1:1: Include file not found\n")

    def test_a_failed_write_leaves_the_old_value(self):
        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # the write fails instead of ending the process
            resource.setrlimit(resource.RLIMIT_FSIZE, (100 << 10, 100 << 10))
        script = self.script('ToFile({"old", 1}, "state.txt")\n'
                             'var big = "x"\n'
                             'while big.Len() < 300000 big = big & big end\n'
                             'ToFile(big, "state.txt")\n'
                             'MsgBox(FromFile("state.txt")[0])\n')
        result = run(script, cwd=self.folder, limit=small_files)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "old\n", ""))
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["case.ovc", "state.txt"])

    def test_memory_running_out_ends_the_script_with_its_error(self):
        if sanitized():
            self.skipTest("needs the build without sanitizers")
        def little_memory():
            resource.setrlimit(resource.RLIMIT_AS, (1 << 31, 1 << 31))
        script = self.script('var s = "x"\nwhile true s = s & s end\n')
        result = run(script, limit=little_memory)
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertIn("Out of memory", result.stderr)


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
