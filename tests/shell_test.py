#!/usr/bin/env python3
"""RunApp, ShellExecute, IBrowserPath, IBrowser and InstalledApplications with
recording programs in place of real ones: python3 shell_test.py ORVANE.

Every program the scripts start is a small recorder that writes its name and
arguments to a file of its own, so nothing real opens and the runs leave
nothing behind but a temporary folder that is removed."""
import os
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

ORVANE = ""

RECORDER = """#!/bin/sh
log="{logs}/$$"
printf '%s\\0' "$0" "$@" > "$log.part" && mv "$log.part" "$log"
"""


def device(path):
    """A host path in the device form that scripts write (no --root)."""
    return str(path).replace("/", "\\")


class ShellTest(unittest.TestCase):
    def setUp(self):
        self.temporary = tempfile.TemporaryDirectory(prefix="orv-shell-")
        self.base = Path(self.temporary.name)
        self.logs = self.base / "logs"
        self.bin = self.base / "bin"  # on PATH: the desktop's handler
        self.programs = self.base / "programs"
        self.work = self.base / "work"  # the scripts' current folder
        self.config = self.base / "config"  # XDG_CONFIG_HOME: the default registry file's folder
        for folder in (self.logs, self.bin, self.programs, self.work, self.config / "orvane"):
            folder.mkdir(parents=True)
        self.recorder = self.make_recorder(self.programs / "recorder")
        self.browser = self.make_recorder(self.programs / "web browser.exe")
        self.handler = self.make_recorder(self.bin / "xdg-open")
        (self.programs / "plain.txt").write_text("not a program\n")

    def tearDown(self):
        self.temporary.cleanup()

    def make_recorder(self, path):
        path.write_text(RECORDER.format(logs=self.logs))
        path.chmod(0o755)
        return path

    def run_script(self, source, *options, path=None):
        script = self.base / "case.ovc"
        script.write_text(source)
        environment = dict(os.environ, XDG_CONFIG_HOME=str(self.config),
                           PATH=f"{self.bin}:/usr/bin:/bin" if path is None else path)
        result = subprocess.run([ORVANE, "--headless", *options, str(script)], cwd=self.work,
                                env=environment, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.returncode, 0)
        return result.stdout.splitlines()

    def use_registry(self, text):
        (self.config / "orvane" / "registry.txt").write_text(text)

    def started(self, count):
        """The programs started, as [program, arguments…] lists in a fixed order,
        once `count` of them have written their record."""
        deadline = time.monotonic() + 10
        while len(list(self.logs.glob("[0-9]*[0-9]"))) < count and time.monotonic() < deadline:
            time.sleep(0.01)
        time.sleep(0.1)  # a program beyond `count` would show up now
        records = [log.read_bytes().decode().split("\0")[:-1] for log in self.logs.glob("[0-9]*[0-9]")]
        return sorted(records)

    def test_run_app_starts_the_program_with_its_split_arguments(self):
        recorder = device(self.recorder)
        output = self.run_script(f"""
MsgBox(RunApp("{recorder}", '"two words" \\"quoted\\" a\\\\b  ""'))
MsgBox(RunApp("{recorder}"))
MsgBox(RunApp("{device(self.programs / 'missing')}", "x"))
MsgBox(RunApp("{device(self.programs / 'plain.txt')}"))
MsgBox(RunApp("{device(self.programs)}"))
MsgBox(RunApp(""))
""")
        self.assertEqual(output, ["true", "true", "false", "false", "false", "false"])
        self.assertEqual(self.started(2), [[str(self.recorder)],
                                           [str(self.recorder), "two words", '"quoted"', "a\\\\b", ""]])

    def test_run_app_under_a_device_root(self):
        root = self.base / "root"
        (root / "Programs").mkdir(parents=True)
        inside = self.make_recorder(root / "Programs" / "Tool")
        # A path under the root, in another letter case, and the host path of a
        # program outside the root in the device form scripts receive for it.
        output = self.run_script(f"""
MsgBox(RunApp("\\programs\\tool", "in"))
MsgBox(RunApp("{device(self.recorder)}", "out"))
MsgBox(RunApp("\\programs\\missing"))
""", "--root", str(root))
        self.assertEqual(output, ["true", "true", "false"])
        self.assertEqual(self.started(2), sorted([[str(inside), "in"], [str(self.recorder), "out"]]))

    def test_shell_execute_opens_urls_and_existing_files_with_the_desktop_handler(self):
        (self.work / "doc.txt").write_text("text\n")
        (self.work / "-n").write_text("a name like an option\n")
        url = "http://example.invalid/a b?x=1&y=2"
        output = self.run_script(f"""
MsgBox(ShellExecute("{url}"))
MsgBox(ShellExecute("doc.txt", 5))
MsgBox(ShellExecute("-n"))
MsgBox(ShellExecute("missing.txt"))
MsgBox(ShellExecute(""))
""")
        self.assertEqual(output, ["true", "true", "true", "false", "false"])
        handler = str(self.handler)
        self.assertEqual(self.started(3), sorted([[handler, url], [handler, str(self.work / "doc.txt")],
                                                  [handler, str(self.work / "-n")]]))

    def test_without_a_desktop_handler_nothing_opens(self):
        (self.work / "doc.txt").write_text("text\n")
        output = self.run_script("""
MsgBox(ShellExecute("mailto:someone@example.invalid"))
MsgBox(ShellExecute("doc.txt"))
MsgBox("[" & IBrowserPath() & "]")
MsgBox(IBrowser("http://example.invalid/"))
""", path=str(self.programs))
        self.assertEqual(output, ["false", "false", "[]", "false"])
        self.assertEqual(self.started(0), [])

    def test_the_browser_defaults_to_the_desktop_handler(self):
        output = self.run_script("""
MsgBox(IBrowserPath())
MsgBox(IBrowser("http://example.invalid/?a=1 b"))
""")
        self.assertEqual(output, [device(self.handler), "true"])
        self.assertEqual(self.started(1), [[str(self.handler), "http://example.invalid/?a=1", "b"]])

    def test_the_browser_named_by_the_registry(self):
        self.use_registry(f"""# a browser of our own
HKEY_CLASSES_ROOT\\.html\\@ = WebPage
HKEY_CLASSES_ROOT\\webpage\\Shell\\Open\\Command\\@ = "{device(self.browser)}" %1
""")
        output = self.run_script("""
MsgBox(IBrowserPath())
MsgBox(IBrowser('"a b" c'))
MsgBox(IBrowser())
""")
        self.assertEqual(output, [device(self.browser), "true", "true"])
        self.assertEqual(self.started(2), [[str(self.browser)], [str(self.browser), "a b", "c"]])

    def test_a_registry_without_a_browser(self):
        missing = device(self.programs / "missing.exe")
        self.use_registry("HKEY_CLASSES_ROOT\\.html\\@ = NoCommand\n")
        self.assertEqual(self.run_script('MsgBox("[" & IBrowserPath() & "]")\nMsgBox(IBrowser("x"))'),
                         ["[]", "false"])
        self.use_registry("HKEY_CLASSES_ROOT\\.html\\@ = gone\n"
                          f'HKEY_CLASSES_ROOT\\gone\\Shell\\Open\\Command\\@ = "{missing}" %1\n')
        self.assertEqual(self.run_script("MsgBox(IBrowserPath())\nMsgBox(IBrowser())"), [missing, "false"])
        self.assertEqual(self.started(0), [])

    def test_installed_applications_in_the_order_of_the_file(self):
        long_name = "L" * 310
        self.use_registry(f"""HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Zeta Notes\\InstallDir = \\Program Files\\Zeta
HKEY_LOCAL_MACHINE\\Software\\Apps\\alpha
hkey_local_machine\\software\\apps\\ZETA NOTES\\Version = 2
HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Brindle Telvox\\Sub\\Deeper = x
HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\{long_name}
HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Not An App
""")
        source = "for k : v in InstalledApplications()\n  MsgBox(k & \"=\" & v)\nend\n"
        self.assertEqual(self.run_script(source),
                         ["0=Zeta Notes", "1=alpha", "2=Brindle Telvox", "3=" + "L" * 300])
        self.use_registry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Only\n")
        self.assertEqual(self.run_script("MsgBox(Count(InstalledApplications()))"), ["0"])


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
