#!/usr/bin/env python3
"""CameraCapture headless: GStreamer's test picture and tone, stills as JPEG
and videos as WebM, answered by --answer words: python3 camera_test.py ORVANE."""
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from run_script_case import child_environment

ORVANE = ""


def jpeg_size(data):
    """The width and height of a JPEG's first frame header."""
    assert data[:2] == b"\xff\xd8", "not a JPEG file"
    at = 2
    while at < len(data):
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    raise AssertionError("no frame header")


def webm_duration(data):
    """The Segment Info's Duration in seconds (its TimecodeScale left at the 1 ms default)."""
    assert data[:4] == b"\x1a\x45\xdf\xa3", "not an EBML file"
    at = data.find(b"\x44\x89")
    assert at > 0, "no duration"
    size = data[at + 2] & 0x7F
    value = struct.unpack(">d" if size == 8 else ">f", data[at + 3:at + 3 + size])[0]
    return value / 1000


class Camera(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="orv-camera-")
        self.folder = Path(self.scratch.name)

    def tearDown(self):
        self.scratch.cleanup()

    def run_script(self, calls, answers):
        """Shows each call's result (or "nothing") in a box; the boxes' own "ok" words go between the answers."""
        lines = "".join(f"  show(this.CameraCapture({call}))\n" for call in calls)
        script = self.folder / "case.ovc"
        script.write_text('function show(path) if ValType(path) == "null"\n MsgBox("nothing")\n else\n'
                          ' MsgBox(path)\n end end\n'
                          f"var f = {{parent = TForm, OnCreate = function()\n{lines}end}}\nf.Show()\n")
        words = ",".join(f"{answer},ok" for answer in answers)
        result = subprocess.run([ORVANE, "--headless", "--root", str(self.folder), "--answer", words, str(script)],
                                capture_output=True, text=True, timeout=120, env=child_environment())
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        return result.stdout.splitlines()

    def test_stills_go_to_the_folder_as_jpeg_of_the_asked_size(self):
        (self.folder / "pics").mkdir()
        lines = self.run_script(['', '{width = 100, height = 50, file = "a.jpg", initialDir = "\\pics"}',
                                 '{width = 100, quality = "high", initialDir = "\\pics\\", file = "b.jpg"}',
                                 '{initialDir = 5, file = 6, title = "Snap"}'],
                                ["capture"] * 4)
        self.assertEqual(lines, ["\\picture.jpg", "\\pics\\a.jpg", "\\pics\\b.jpg", "\\picture.jpg"])
        self.assertEqual(jpeg_size((self.folder / "picture.jpg").read_bytes()), (640, 480))
        self.assertEqual(jpeg_size((self.folder / "pics" / "a.jpg").read_bytes()), (100, 50))
        self.assertEqual(jpeg_size((self.folder / "pics" / "b.jpg").read_bytes()), (640, 480))  # one side only

    def test_videos_last_the_time_limit_with_or_without_sound(self):
        lines = self.run_script(['{mode = "video", timeLimit = 2, width = 160, height = 120}',
                                 '{mode = "video&audio", file = "talk.webm", width = 160, height = 120}'],
                                ["capture", "capture"])
        self.assertEqual(lines, ["\\video.webm", "\\talk.webm"])
        silent, talk = (self.folder / "video.webm").read_bytes(), (self.folder / "talk.webm").read_bytes()
        self.assertAlmostEqual(webm_duration(silent), 2.0, delta=0.15)
        self.assertAlmostEqual(webm_duration(talk), 1.0, delta=0.15)  # a time limit of 0 records one second
        self.assertIn(b"V_VP8", silent)
        self.assertNotIn(b"A_VORBIS", silent)
        self.assertIn(b"A_VORBIS", talk)

    def test_cancel_another_word_no_word_and_a_missing_folder_give_nothing(self):
        lines = self.run_script(["", "", '{initialDir = "\\none"}', ""], ["cancel", "retake", "capture"])
        self.assertEqual(lines, ["nothing"] * 4)
        self.assertEqual(list(self.folder.glob("*.jpg")), [])

    def test_the_snapshot_example_saves_and_shows_the_picture(self):
        example = Path(__file__).resolve().parent.parent / "examples" / "snapshot.ovc"
        script = self.folder / "snapshot.ovc"
        script.write_text(example.read_text())
        events = self.folder / "case.events"
        events.write_text("tap 60 306\ntap 60 306\n")  # Snap twice: the second is cancelled
        result = subprocess.run([ORVANE, "--headless", "--root", str(self.folder), "--answer", "capture",
                                 "--events", str(events), str(script)],
                                capture_output=True, text=True, timeout=60, env=child_environment())
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        self.assertEqual(jpeg_size((self.folder / "snapshot.jpg").read_bytes()), (320, 240))

    def test_argument_errors_and_a_table_without_a_form(self):
        script = self.folder / "case.ovc"
        for source, status, error in [("var f = {parent = TForm}\nf.CameraCapture(5)\n", 1, "Table expected"),
                                      ("var f = {parent = TForm}\nf.CameraCapture({}, 1)\n", 1, "Too many"),
                                      ('MsgBox(ValType(TForm.CameraCapture({})))\n', 0, "")]:
            with self.subTest(source=source):
                script.write_text(source)
                result = subprocess.run([ORVANE, "--headless", "--answer", "capture", str(script)],
                                        capture_output=True, text=True, timeout=60, env=child_environment())
                self.assertEqual(result.returncode, status)
                self.assertIn(error, result.stderr)
        self.assertEqual(result.stdout, "null\n")


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
