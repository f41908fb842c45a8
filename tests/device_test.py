#!/usr/bin/env python3
"""Call and SendSMS pick the dialer, the messaging program or the desktop's
handler: python3 device_test.py ORVANE. Stand-in programs record their
arguments, so nothing real opens; no session bus is reachable."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

ORVANE = ""
PATIENCE = 10  # seconds: a cut-off for a broken run, not a timing

RECORDER = """#!/bin/sh
line=$(basename "$0"); for a in "$@"; do line="$line|$a"; done
printf '%s\n' "$line" >> "$ORV_DEVICE_LOG"  # one write per line, so programs started together do not interleave
"""
DIALER_KEY = r"HKEY_LOCAL_MACHINE\Software\Apps\Brindle Telvox"


class DeviceServices(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="orv-device-")
        self.folder = Path(self.scratch.name)
        # The device root; the program runs as \bin\orvane, so its folder's
        # parent is the root and the dialer's default folder is \Telvox.
        self.root = self.folder / "root"
        (self.root / "bin").mkdir(parents=True)
        shutil.copy2(ORVANE, self.root / "bin" / "orvane")
        self.log = self.folder / "log"
        (self.folder / "config" / "orvane").mkdir(parents=True)
        self.install(self.folder / "path" / "xdg-open")
        self.env = dict(os.environ,
                        PATH=f"{self.folder / 'path'}:{os.environ.get('PATH', '/usr/bin:/bin')}",
                        XDG_CONFIG_HOME=str(self.folder / "config"),
                        ORV_DEVICE_LOG=str(self.log),
                        DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/orv-bus")

    def tearDown(self):
        self.scratch.cleanup()

    def install(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(RECORDER)
        path.chmod(0o755)

    def registry(self, text):
        (self.folder / "config" / "orvane" / "registry.txt").write_text(text)

    def run_script(self, source):
        script = self.folder / "case.ovc"
        script.write_text(source)
        return subprocess.run([str(self.root / "bin" / "orvane"), "--root", str(self.root), str(script)],
                              capture_output=True, text=True, timeout=60, env=self.env)

    def started(self, source, count=1):
        """Runs the script and gives the lines of the `count` programs it started."""
        result = self.run_script(source)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        deadline = time.monotonic() + PATIENCE
        lines = []
        while time.monotonic() < deadline:
            lines = self.log.read_text().splitlines() if self.log.exists() else []
            if len(lines) >= count:
                break
            time.sleep(0.05)
        return lines

    def test_dialer_from_the_registry_gets_number_and_name(self):
        self.registry(f"{DIALER_KEY}\\InstallDir = \\Programs\\Dialer\n")
        self.install(self.root / "Programs" / "Dialer" / "Telvox.exe")
        self.install(self.root / "Telvox" / "Telvox.exe")  # not the one the registry names
        lines = self.started('Call("Home", "123")\nCall("John Smith", "555")', count=2)
        self.assertEqual(sorted(lines), ["Telvox.exe|123|-name=Home", "Telvox.exe|555|-name=John|Smith"])

    def test_dialer_beside_the_program_folder_without_a_key(self):
        self.install(self.root / "Telvox" / "Telvox.exe")
        self.assertEqual(self.started('Call("Home", "123")'), ["Telvox.exe|123|-name=Home"])

    def test_a_key_without_install_dir_or_a_missing_dialer_opens_a_tel_address(self):
        self.install(self.root / "Telvox" / "Telvox.exe")
        for registry in (f"{DIALER_KEY}\n", f"{DIALER_KEY}\\InstallDir = \\Nowhere\n"):
            with self.subTest(registry=registry):
                self.log.unlink(missing_ok=True)
                self.registry(registry)
                self.assertEqual(self.started('Call("Home", "123")'), ["xdg-open|tel:123"])

    def test_the_address_keeps_only_digits_plus_and_star(self):
        lines = self.started('Call("x", "+1 (555) 0#7*;x&y")\nSendSMS("x", "12/..\\é")', count=2)
        self.assertEqual(sorted(lines), ["xdg-open|sms:12%2F%2E%2E%5C%C3%A9",
                                         "xdg-open|tel:+1%20%28555%29%200%237*%3B%78%26%79"])

    def test_messaging_program_in_the_program_folder(self):
        self.install(self.root / "bin" / "tmail.exe")
        cases = [
            ('SendSMS("Ann", "555")', '"Ann" <555>'),
            # Quotes and backslashes stay inside the one recipient argument.
            ("SendSMS('A\" -x \"y\\', '5\"6')", '"A" -x "y\\" <5"6>'),
            # The command line is cut at 200 characters.
            (f'SendSMS("{"N" * 300}", "5")', '"' + "N" * 178),
        ]
        for source, recipient in cases:
            with self.subTest(source=source[:40]):
                self.log.unlink(missing_ok=True)
                self.assertEqual(self.started(source), [f"tmail.exe|-service|SMS|-to|{recipient}"])

    def test_without_a_messaging_program_an_sms_address_opens(self):
        self.assertEqual(self.started('SendSMS("Ann", "+1555")'), ["xdg-open|sms:+1555"])

    def test_notifications_without_a_bus_return_at_once_and_exit_cleanly(self):
        result = self.run_script('MsgBox(ValType(SetUserNotification({text = "Wake up", minute = 1})))\n'
                                 'ClearUserNotification(SetUserNotification({}))\nMsgBox("done")')
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "binary\ndone\n", ""))


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
