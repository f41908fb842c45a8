#!/usr/bin/env python3
"""VoiceRecorder headless: the control's buttons, and recordings of silence in
virtual time as 16-bit mono 44100 Hz WAVE files: python3 recorder_test.py ORVANE."""
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path

from run_script_case import child_environment
from run_ui_case import Image

ORVANE = ""
RED, BLACK, GREEN = (200, 32, 32), (0, 0, 0), (0, 140, 60)


class Recorder(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="orv-recorder-")
        self.folder = Path(self.scratch.name)

    def tearDown(self):
        self.scratch.cleanup()

    def run_script(self, source, events, *options):
        script, steps = self.folder / "case.ovc", self.folder / "case.events"
        script.write_text(source)
        steps.write_text(events)
        shot = self.folder / "shot.png"
        result = subprocess.run([ORVANE, "--headless", "--root", str(self.folder), "--events", str(steps),
                                 "--screenshot", str(shot), *options, str(script)],
                                capture_output=True, text=True, timeout=60, env=child_environment())
        return result, (Image(shot.read_bytes()) if shot.exists() else None)

    def frames(self, name):
        with wave.open(str(self.folder / name)) as recording:
            self.assertEqual((recording.getnchannels(), recording.getsampwidth(), recording.getframerate()),
                             (1, 2, 44100))
            data = recording.readframes(recording.getnframes())
            self.assertEqual(set(data), {0})  # the headless input is silent
            return recording.getnframes()

    def test_recording_lasts_as_long_as_the_virtual_time_between_record_and_stop(self):
        source = ('var f = {parent = TForm, OnCreate = function()\n'
                  '  MsgBox(this.VoiceRecorder("\\one.wav", {x = 10, y = 20}))\n'
                  '  MsgBox(this.VoiceRecorder("\\two.wav", {x = 10, y = 100}))\nend}\nf.Show()\n')
        # The first control's buttons lie at 10..33, 34..57, 58..81 across 46..69 on the screen; the second's at 126..149.
        result, _ = self.run_script(source, "tap 20 55\nwait 1000\ntap 45 55\n"
                                            "tap 20 135\nwait 250\nwait 250\nwait 25\ntap 45 135\nwait 100\n")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "true\ntrue\n", ""))
        self.assertEqual(self.frames("one.wav"), 44100)
        self.assertEqual(self.frames("two.wav"), 23152)  # 525 ms

    def test_record_again_replaces_the_file_and_closing_the_form_ends_the_recording(self):
        source = ('var f = {parent = TForm, OnCreate = function()\n'
                  '  this.VoiceRecorder("\\a.wav", {x = 0, y = 0})\nend}\nf.Show()\n')
        result, _ = self.run_script(source, "tap 5 30\nwait 400\ntap 5 30\nwait 200\n")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(self.frames("a.wav"), 8820)  # the 200 ms after the second Record, until the form closed

    def test_buttons_side_by_side_from_the_corner_at_both_resolutions(self):
        source = ('var f = {parent = TForm, OnCreate = function()\n'
                  '  this.VoiceRecorder("\\a.wav")\n'
                  '  this.VoiceRecorder("\\b.wav", {x = 100, y = 50, record = false, playNow = true, move = false})\n'
                  'end}\nf.Show()\n')
        for dpi, screen in ((96, "240x320"), (192, "480x640")):
            with self.subTest(dpi=dpi):
                result, image = self.run_script(source, "", "--dpi", str(dpi), "--screen", screen)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                side, top = 24 * dpi // 96, 26 * dpi // 96
                centre = top + side // 2
                # x, y of -1 (absent) place the control at 0, 0: Record, Stop, Play.
                self.assertEqual([image.pixel(side * i + side // 2, centre) for i in range(3)], [RED, BLACK, GREEN])
                self.assertNotEqual(image.pixel(3 * side + 2, centre), GREEN)
                # Without Record: Stop, Play from the same corner.
                x, y = 100 * dpi // 96, top + 50 * dpi // 96 + side // 2
                self.assertEqual(image.pixel(x + side // 2, y), BLACK)
                self.assertNotEqual(image.pixel(x + side // 2, y), RED)
                self.assertEqual(image.pixel(x + side + side // 3, y), GREEN)

    def test_results_and_argument_errors(self):
        source = ('var f = {parent = TForm}\nf.Show()\n'
                  'MsgBox(f.VoiceRecorder("\\a.wav"))\n'  # the form's window has gone
                  'MsgBox(TForm.VoiceRecorder("\\a.wav", {}))\n'
                  'var g = {parent = TForm, OnCreate = function()\n'
                  '  MsgBox(this.VoiceRecorder("\\none\\a.wav"))\nend}\ng.Show()\n')
        result, _ = self.run_script(source, "tap 5 30\nwait 100\n")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "false\ntrue\ntrue\n", ""))
        self.assertFalse((self.folder / "none").exists())  # a file that cannot be made records nothing
        for call, message in [("f.VoiceRecorder()", "Too few"), ('f.VoiceRecorder("a", 5)', "Table expected"),
                              ('f.VoiceRecorder("a", {}, 1)', "Too many")]:
            with self.subTest(call=call):
                result, _ = self.run_script(f"var f = {{parent = TForm}}\n{call}\n", "")
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
