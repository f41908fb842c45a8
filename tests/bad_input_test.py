#!/usr/bin/env python3
"""Damaged and hostile inputs end with their documented result: python3 bad_input_test.py ORVANE.

The cases are the lines of bad_input/cases.txt; the inputs too large to keep, and the families of
cases (every control byte, every prefix of token files), are made here."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORVANE = ""
CASES = Path(__file__).resolve().parent / "bad_input"
HANG = 60  # seconds: a case that takes this long is stuck, not slow

GENERATED = {
    "long_line": lambda: 'var x = "' + "a" * 1000000 + '"\nMsgBox(x.Len())\n',
    "nested_parentheses": lambda: "var x = " + "(" * 100000 + "1" + ")" * 100000 + "\n",
    "nested_blocks": lambda: "if true\n" * 10000 + "end\n" * 10000,
}
# How each kind of input is given to the program, in a folder holding it as NAME.
ARGUMENTS = {
    "script": lambda name: [name],
    "events": lambda name: ["--events", name, str(CASES / "read_events.ovc")],
    "registry": lambda name: ["--registry", name, str(CASES / "read_registry.ovc")],
}


def run(folder, *arguments):
    return subprocess.run([ORVANE, "--headless", *arguments], cwd=folder, capture_output=True, timeout=HANG)


def shown(result):
    """What a case is checked by: the first error line after a failure, else the output."""
    if result.returncode != 0:
        return result.stderr.decode(errors="replace").split("\n")[0]
    return result.stdout.decode(errors="replace")


class BadInputTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="orvane-bad-input-"))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_every_case_of_the_table(self):
        for line in (CASES / "cases.txt").read_text().splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            case, status, expected = (part.strip() for part in line.split("|"))
            kind, name = case.split()
            with self.subTest(case=case):
                if name.startswith("*"):
                    name = name[1:] + ".ovc"
                    (self.folder / name).write_text(GENERATED[name[:-4]]())
                else:
                    shutil.copy(CASES / name, self.folder / name)
                if kind not in ARGUMENTS:  # a data file that read_KIND.ovc opens as case.dat
                    shutil.copy(CASES / name, self.folder / "case.dat")
                arguments = ARGUMENTS.get(kind, lambda _: [str(CASES / f"read_{kind}.ovc")])(name)
                result = run(self.folder, *arguments)
                self.assertEqual((result.returncode, shown(result)),
                                 (int(status), expected.encode().decode("unicode_escape")))

    def test_every_control_character_in_a_script_is_refused_at_its_place(self):
        for code in [*range(1, 32), 127]:
            if chr(code) in "\t\n\v\f\r":  # blanks between tokens
                continue
            with self.subTest(code=code):
                (self.folder / "control.ovc").write_bytes(b"var x = 1 " + bytes([code]) + b'\nMsgBox("ran")\n')
                result = run(self.folder, "control.ovc")
                self.assertEqual((result.returncode, shown(result)), (1, "control.ovc:1:11: Unexpected item"))

    def test_every_prefix_of_a_token_file_is_refused_as_damaged(self):
        sources = {
            "values.ovc": 'var t = {1, 2.5, "a", true, null}\nMsgBox(t[2])\n',
            "function.ovc": "var f\nfunction f(n)\n  if n < 2\n    return 1\n  end\n  return n * f(n - 1)\nend\nMsgBox(f(5))\n",
        }
        for source, text in sources.items():
            (self.folder / source).write_text(text)
            (self.folder / "make.ovc").write_text(f'CompileLex("{source}", "tokens.ovc")\n')
            self.assertEqual(run(self.folder, "make.ovc").returncode, 0)
            tokens = (self.folder / "tokens.ovc").read_bytes()
            whole = run(self.folder, "tokens.ovc")
            self.assertEqual(whole.stdout, run(self.folder, source).stdout)
            # Up to four bytes hold no zero after the mark, so they read as 8-bit text, not as tokens.
            for length in range(4, len(tokens)):
                with self.subTest(source=source, length=length):
                    (self.folder / "prefix.ovc").write_bytes(tokens[:length])
                    result = run(self.folder, "prefix.ovc")
                    self.assertEqual((result.returncode, shown(result)), (1, "prefix.ovc: Damaged token file"))


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
