#!/usr/bin/env python3
"""The shared libraries a run loads: python3 libraries_test.py ORVANE.

The display, sound, network and media libraries load the first time a script needs them, so a run that
shows nothing starts without them."""
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORVANE = ""
LAZY = {"libSDL2", "libcairo", "libpango", "libgdk_pixbuf", "libcurl", "libgstreamer", "libgio", "libgobject",
        "libglib", "libedit", "libnettle", "libz"}
UNDER_GRAPHICS = {"libgio", "libgobject", "libglib", "libz"}  # what cairo and pango stand on


def loaded_libraries(script, desktop=False):
    """Runs the script (headless, or as on a desktop that nothing serves) and returns the stems of the shared
    libraries it loaded, and the run's result."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "case.ovc"
        path.write_text(script)
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
        environment.update(LD_DEBUG="files", LD_DEBUG_OUTPUT=str(Path(folder) / "loader"),
                           # the sanitizer build's leak checker would list the font library's allocations
                           LSAN_OPTIONS=os.environ.get("LSAN_OPTIONS", "") + ":print_suppressions=0")
        if desktop:
            environment["DISPLAY"] = ":4093"
        options = [] if desktop else ["--headless"]
        result = subprocess.run([ORVANE, *options, str(path)], capture_output=True, text=True, timeout=60,
                                env=environment)
        text = "".join(part.read_text() for part in Path(folder).glob("loader.*"))
    names = set(re.findall(r"file=(lib[A-Za-z0-9_+-]*?)(?:-[0-9.]+)?\.so", text))
    return names, result


class LibrariesTest(unittest.TestCase):
    def test_a_run_loads_only_the_libraries_of_what_it_does(self):
        # The script, on a desktop or not, its output, the lazily loaded libraries it must load and those
        # it may load besides. On a desktop the window opens when something is first shown.
        cases = [
            ("nothing", "", False, "", set(), set()),
            ("arithmetic, tables and message boxes", 'var t = {1, 2}\nMsgBox(t[0] + t[1])\n', False, "3\n",
             set(), set()),
            ("a form", 'var form = {parent = TForm, view = {parent = TText, text = "Hi"}}\nform.Show()\n', False,
             "", {"libcairo", "libpango"}, UNDER_GRAPHICS),
            ("nothing, on a desktop", 'var t = {1, 2}\nvar sum = t[0] + t[1]\n', True, "", set(), set()),
        ]
        for name, script, desktop, output, needed, allowed in cases:
            with self.subTest(name):
                names, result = loaded_libraries(script, desktop)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, output, ""))
                self.assertLessEqual(needed, names)
                self.assertLessEqual(names & LAZY, needed | allowed)


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
