#!/usr/bin/env python3
"""Command-line behaviour that needs no script case: python3 cli_test.py ORVANE."""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORVANE = ""
SCRIPTS = Path(__file__).resolve().parent / "scripts"


def run(*args, cwd=None, program=None):
    return subprocess.run([program or ORVANE, *args], cwd=cwd, capture_output=True, text=True, timeout=60)


class UsageTest(unittest.TestCase):
    def test_usage_errors_exit_with_2_and_say_why(self):
        cases = [
            (["--bogus", "x.ovc"], "unknown option --bogus"),
            (["--answer"], "option --answer needs a value"),
            (["--headless=yes", "x.ovc"], "option --headless takes no value"),
            (["a.ovc", "b.ovc"], "more than one script given: b.ovc"),
            (["--root", "/no/such/folder", "x.ovc"], "the device root /no/such/folder is not a folder"),
            (["--screen", "0x5", "x.ovc"], 'option --screen needs WxH, not "0x5"'),
            (["--screen=240", "x.ovc"], 'option --screen needs WxH, not "240"'),
            (["--screen", "240x320x2", "x.ovc"], 'option --screen needs WxH, not "240x320x2"'),
            (["--dpi", "x", "x.ovc"], 'option --dpi needs N, not "x"'),
            (["--dpi=-96", "x.ovc"], 'option --dpi needs N, not "-96"'),
            (["--zoom", "0", "x.ovc"], 'option --zoom needs N, not "0"'),
            (["--screenshot=", "x.ovc"], 'option --screenshot needs FILE.png, not ""'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertIn(message, result.stderr)

    def test_version_and_help(self):
        version = run("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, r"^orvane \d+\.\d+\.\d+\n$")
        help = run("--help")
        self.assertEqual(help.returncode, 0)
        self.assertTrue(help.stdout.startswith("Usage: orvane [options] [SCRIPT]\n"))
        options = ["--headless", "--answer WORD,WORD,...", "--events FILE", "--screenshot FILE.png",
                   "--screen WxH", "--dpi N", "--zoom N", "--check", "--version", "--help"]
        for option in options:
            self.assertRegex(help.stdout, rf"\n  {re.escape(option)} +\S")

    def test_unreadable_script_exits_with_2(self):
        for name in ["no_such_script.ovc", "fixtures"]:
            with self.subTest(name=name):
                result = run(name, cwd=SCRIPTS)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertEqual(result.stderr, f"{name}: cannot read script\n")


class EventsFileTest(unittest.TestCase):
    def test_a_bad_events_file_stops_the_run_before_the_script_with_2(self):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "main.ovc").write_text('MsgBox("ran")\n')
            (Path(folder) / "steps.txt").write_text("# steps\ntap 10 20\n\nkey sideways\n")
            cases = [
                ("steps.txt", 'steps.txt:4: unknown key "sideways"\n'),
                ("missing.txt", "missing.txt: cannot read the events file\n"),
            ]
            for events, message in cases:
                with self.subTest(events=events):
                    result = run("--events", events, "main.ovc", cwd=folder)
                    self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", message))

    def test_a_script_without_forms_runs_its_steps_unused(self):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "main.ovc").write_text('MsgBox("ran")\n')
            (Path(folder) / "steps.txt").write_text("tap 1 1\nwait 10\n")
            result = run("--events", "steps.txt", "--screenshot", "shot.png", "main.ovc", cwd=folder)
            self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "ran\n", ""))
            self.assertFalse((Path(folder) / "shot.png").exists())  # no form was shown


class DeviceRootTest(unittest.TestCase):
    def test_absolute_device_paths_lie_under_the_root_and_the_script_is_read_from_the_host(self):
        with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as elsewhere:
            (Path(root) / "Lib").mkdir()
            (Path(root) / "Lib" / "greet.ovc").write_text('MsgBox("hello from the root")\n')
            script = Path(elsewhere) / "main.ovc"
            script.write_text('include "\\lib\\GREET.ovc"\n')  # separators and case as on the device
            result = run("--root", root, str(script))
            self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "hello from the root\n", ""))


class StartScriptTest(unittest.TestCase):
    def test_default_script_beside_the_program_runs_without_a_script_argument(self):
        with tempfile.TemporaryDirectory() as folder:
            program = Path(folder) / "orvane"
            shutil.copy(ORVANE, program)
            # No start script yet: the editor opens on defaultide.ovc, headless closed at once, saving it.
            self.assertEqual(run(program=str(program), cwd=folder).returncode, 0)
            self.assertEqual((program.parent / "defaultide.ovc").read_bytes(), b"")
            (program.parent / "default.ovc").write_text('MsgBox("started")\nMsgBox(1 + )\n')
            result = run("--answer", "ok", program=str(program), cwd=folder)
            # Counted from 1: line 2, column 12 is the ")".
            self.assertEqual((result.returncode, result.stdout), (1, ""))
            self.assertEqual(result.stderr, "default.ovc:2:12: Unexpected item\n")
            (program.parent / "default.ovc").write_text('MsgBox("started")\n')
            self.assertEqual(run(program=str(program), cwd=folder).stdout, "started\n")


class PathTest(unittest.TestCase):
    def test_include_found_beside_the_script_is_named_relative_to_the_current_directory(self):
        result = run("scripts/cli_include.ovc", cwd=SCRIPTS.parent)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "scripts/fixtures/cli_include_bad.ovc:3:29: Unexpected item\n")

    def test_token_file_given_as_the_script_replays(self):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "source.txt").write_text('var n = 6\nMsgBox("replayed " & n * 7)\n')
            (Path(folder) / "make.ovc").write_text('CompileLex("source.txt", "program.tok")\n')
            self.assertEqual(run("make.ovc", cwd=folder).returncode, 0)
            result = run("program.tok", cwd=folder)
            self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "replayed 42\n", ""))

    def test_a_replayed_token_file_has_no_places_but_its_trace_names_the_calls(self):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "source.txt").write_text('var f\nfunction f(x) return x + 1 end\nMsgBox(f("a"))\n')
            (Path(folder) / "make.ovc").write_text('CompileLex("source.txt", "program.tok")\n')
            self.assertEqual(run("make.ovc", cwd=folder).returncode, 0)
            result = run("program.tok", cwd=folder)
            self.assertEqual((result.returncode, result.stderr), (1, "program.tok: Number expected\n  at f\n  at main\n"))


class SingleInstanceTest(unittest.TestCase):
    def test_headless_runs_never_hand_over_to_a_running_copy(self):
        with tempfile.TemporaryDirectory() as folder:
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(str(Path(folder) / "orvane.socket"))
            listener.listen(4)
            listener.setblocking(False)
            (Path(folder) / "hello.ovc").write_text('MsgBox("ran")\n')
            env = dict(os.environ, XDG_RUNTIME_DIR=folder, DISPLAY="", WAYLAND_DISPLAY="")
            for args in (["--headless", "hello.ovc"], ["hello.ovc"]):
                with self.subTest(args=args):
                    result = subprocess.run([ORVANE, *args], cwd=folder, env=env, capture_output=True, text=True,
                                            timeout=60)
                    self.assertEqual((result.returncode, result.stdout), (0, "ran\n"))
            with self.assertRaises(BlockingIOError):
                listener.accept()  # no copy knocked
            listener.close()


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
