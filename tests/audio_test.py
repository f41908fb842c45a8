#!/usr/bin/env python3
"""The mixer rendered to a WAV file with --audio-out in virtual time, checked
sample by sample: python3 audio_test.py ORVANE. The WAVE files the tracks play
are written here with the wave module; a form's timer runs the script's Tick
at chosen virtual times."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path

ORVANE = ""
BUFFER = 5000  # samples the output hands over at a time
RING = 4       # buffers filled ahead

# The script around each case: Tick(ms) runs every `period` ms of virtual time
# while the events file waits.
HARNESS = """
var gMs = 0
{body}
var form = {{parent = TForm, title = "Audio", view = {{parent = TText, text = "audio",
  function OnCreate() this.SetTimer({period}) end,
  function OnTimer()
    gMs = gMs + {period}
    Tick(gMs)
  end}}}}
form.Show()
"""


def handed_at(ms):
    """Samples the output has been handed once the virtual clock reaches ms after Start."""
    played = ms * 44100 // 1000
    return RING * BUFFER + played // BUFFER * BUFFER


class Audio(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="orv-audio-")
        self.folder = Path(self.scratch.name)

    def tearDown(self):
        self.scratch.cleanup()

    def sound(self, name, values, rate=44100, channels=1, width=2):
        """Writes a WAVE file of the given frames (tuples for several channels)."""
        with wave.open(str(self.folder / name), "wb") as out:
            out.setnchannels(channels)
            out.setsampwidth(width)
            out.setframerate(rate)
            flat = [v for frame in values for v in (frame if isinstance(frame, tuple) else (frame,))]
            out.writeframes(bytes(flat) if width == 1 else struct.pack(f"<{len(flat)}h", *flat))

    def run_case(self, body, wait_ms, period=500, harness=True, extra=(), expect_status=0):
        """Runs the case; gives its standard output and the recorded samples."""
        script = self.folder / "case.ovc"
        script.write_text(HARNESS.format(body=body, period=period) if harness else body)
        events = self.folder / "case.events"
        events.write_text(f"wait {wait_ms}\n")
        recording = self.folder / "out.wav"
        result = subprocess.run([ORVANE, "--headless", "--events", str(events), "--audio-out", str(recording),
                                 *extra, str(script)], cwd=self.folder, capture_output=True, text=True,
                                timeout=60)
        self.assertEqual(result.returncode, expect_status, result.stderr)
        return result.stdout, self.samples(recording)

    def samples(self, path):
        data = path.read_bytes()
        # The header's sizes match the file whichever way the run ended.
        self.assertEqual(struct.unpack_from("<I", data, 4)[0], len(data) - 8)
        self.assertEqual(struct.unpack_from("<I", data, 40)[0], len(data) - 44)
        with wave.open(str(path)) as recorded:
            self.assertEqual((recorded.getnchannels(), recorded.getsampwidth(), recorded.getframerate()),
                             (1, 2, 44100))
            count = recorded.getnframes()
            return list(struct.unpack(f"<{count}h", recorded.readframes(count)))

    @staticmethod
    def onsets(samples):
        return [i for i, v in enumerate(samples) if v and (i == 0 or not samples[i - 1])]

    def test_step_lengths_and_positions_follow_the_tempo(self):
        self.sound("click.wav", [10000])
        for bpm, step in ((120, 22050), (100, 26460), (7, 378000)):
            with self.subTest(bpm=bpm):
                out, samples = self.run_case(f"""
                    var m = Mixer()
                    m.SetBPM({bpm})
                    m.Add(Track("click.wav", {{true}}))
                    m.Start()
                    function Tick(ms) MsgBox(ms & " " & m.CurrPos()) end""", 9000, period=3000)
                self.assertEqual(len(samples), handed_at(9000))
                self.assertEqual(self.onsets(samples), list(range(0, len(samples), step)))
                self.assertEqual(samples[0], 8000)
                positions = [f"{ms} {ms * 441 // 10 // step}" for ms in (3000, 6000, 9000)]
                self.assertEqual(out.split("\n"), positions + [""])

    def test_pattern_length_and_the_step_argument(self):
        self.sound("click.wav", [10000])
        for steps, every in (("", 88200), (", 2", 44100)):
            with self.subTest(steps=steps):
                _, samples = self.run_case(f"""
                    var m = Mixer()
                    m.Add(Track("click.wav", {{true, false, false, false}}{steps}))
                    m.Start()
                    function Tick(ms) end""", 4000)
                self.assertEqual(self.onsets(samples), list(range(0, len(samples), every)))

    def test_voices_overlap_and_rates_repeat_frames(self):
        self.sound("long.wav", [1000] * 30000)
        self.sound("half.wav", [1000, 2000, 3000], rate=22050)
        self.sound("quarter.wav", [1000, -2000], rate=11025)
        self.sound("stereo.wav", [(5000, 5000), (-300, 100)], channels=2)
        self.sound("bytes.wav", [128 + 10, 128 - 10], width=1)
        _, samples = self.run_case("""
            var m = Mixer()
            m.Add(Track("long.wav", {true}))
            m.Start()
            function Tick(ms) end""", 1000)
        # The voice of step 1 starts while the one of step 0 still sounds.
        self.assertEqual(samples[22049:22052], [800, 1600, 1600])
        self.assertEqual(samples[29999:30001], [1600, 800])
        for name, expected in (("half.wav", [800, 800, 1600, 1600, 2400, 2400, 0]),
                               ("quarter.wav", [800] * 4 + [-1600] * 4 + [0]),
                               ("stereo.wav", [8000, -160, 0]),
                               ("bytes.wav", [2048, -2048, 0])):
            with self.subTest(name=name):
                _, samples = self.run_case(f"""
                    var m = Mixer()
                    m.Add(Track("{name}", {{true}}))
                    m.Start()
                    function Tick(ms) end""", 100)
                self.assertEqual(samples[:len(expected)], expected)

    def test_volumes_truncate_and_the_sum_clips(self):
        self.sound("ten.wav", [10000, 7, -7])
        _, samples = self.run_case("""
            var m = Mixer()
            var a = Track("ten.wav", {true, false, true, false, true})
            var b = Track("ten.wav", {true, false, false, true, true})
            var c = Track("ten.wav", {false, false, true, false, true})
            m.Add(a)
            m.Add(b)
            m.Add(c)
            b.SetVolume(50)
            m.SetBPM(6000)
            m.Start()
            function Tick(ms) end""", 500)
        step = 441
        # One voice at 100 and 80: 8000, and 7 gives 5.6, so 5; with b at 50 as well: 4000 more.
        self.assertEqual(samples[0:3], [12000, 5 + 2, -5 - 2])
        self.assertEqual(samples[2 * step:2 * step + 3], [16000, 10, -10])
        self.assertEqual(samples[3 * step], 4000)
        self.assertEqual(samples[4 * step], 20000)
        _, samples = self.run_case("""
            var m = Mixer()
            m.SetVolume(200)
            m.Add(Track("ten.wav", {true}))
            m.Add(Track("ten.wav", {true}))
            m.Start()
            function Tick(ms) end""", 100)
        self.assertEqual(samples[0:3], [32767, 28, -28])

    def test_the_step_counter_wraps_while_positions_count_on(self):
        self.sound("click.wav", [10000])
        # 2646000 BPM makes steps of one sample; an 8-step pattern meets the wrap at 4620 out of phase.
        out, samples = self.run_case("""
            var m = Mixer()
            m.SetBPM(2646000)
            m.Add(Track("click.wav", {true, false, false, false, false, false, false, false}))
            m.Start()
            function Tick(ms) MsgBox(m.CurrPos()) end""", 500)
        self.assertEqual(out, "22050\n")
        expected = []
        for cycle in range(0, len(samples), 4620):
            expected += [i for i in range(cycle, min(cycle + 4620, len(samples))) if (i - cycle) % 8 == 0]
        self.assertEqual([i for i, v in enumerate(samples) if v], expected)

    def test_stop_and_start_append_and_voices_carry_on(self):
        self.sound("long.wav", [1000] * 50000)
        out, samples = self.run_case("""
            var m = Mixer()
            m.Add(Track("long.wav", {true, false, false, false}))
            m.Start()
            function Tick(ms)
              MsgBox(ms & " " & m.CurrPos())
              if ms == 500
                m.Stop()
              end
              if ms == 1000
                m.Start()
              end
            end""", 1500)
        first = handed_at(500)
        self.assertEqual(out, "500 1\n1000 0\n1500 1\n")
        self.assertEqual(len(samples), first + handed_at(500))
        self.assertEqual(samples[first - 1], 800)
        # The old voice resumes where it stopped, beside the new start's voice.
        left = 50000 - first
        self.assertEqual(samples[first:first + 2], [1600, 1600])
        self.assertEqual(samples[first + left - 1:first + left + 1], [1600, 800])

    def test_files_and_patterns_changed_while_playing(self):
        self.sound("a.wav", [1000] * 3000)
        self.sound("b.wav", [3000] * 3000)
        _, samples = self.run_case("""
            var m = Mixer()
            var t = Track("a.wav", {true})
            m.Add(t)
            m.SetBPM(600)
            m.Start()
            var n = 0
            function Tick(ms)
              n = n + 1
              if Mod(n, 2) == 1
                t.SetFile("b.wav")
              else
                t.SetFile("a.wav")
              end
              t.SetAt(0, Mod(n, 3) != 0)
            end""", 3000, period=100)
        # A change at t ms reaches the buffers handed after t; each step sounds what its buffer saw.
        step = 4410
        for k in range(len(samples) // step):
            begin = k * step // BUFFER * BUFFER
            n = max((i for i in range(1, 31) if handed_at(100 * i) <= begin), default=0)
            on = n == 0 or n % 3 != 0
            expected = (2400 if n % 2 else 800) if on else 0
            self.assertEqual(samples[k * step:k * step + 3000], [expected] * 3000, k)
            self.assertEqual(set(samples[k * step + 3000:(k + 1) * step]), {0}, k)

    @unittest.skipIf(os.environ.get("ORV_GC_STRESS"), "the collector stress run collects the mixer earlier")
    def test_a_collected_mixer_stops_playing(self):
        self.sound("click.wav", [10000])
        # The mixer is dropped at the first tick; the objects made after it bring a collection.
        _, samples = self.run_case("""
            var m = Mixer()
            m.Add(Track("click.wav", {true}))
            m.Start()
            function Tick(ms)
              m = null
              var i = 0
              while i < 3000
                var garbage = {}
                i = i + 1
              end
            end""", 1500)
        self.assertEqual(len(samples), handed_at(500))

    def test_load_errors_show_their_box_and_leave_the_track_silent(self):
        self.sound("slow.wav", [1000], rate=8000)
        self.sound("good.wav", [1000])
        data = (self.folder / "good.wav").read_bytes()
        (self.folder / "cut.wav").write_bytes(data[:30])
        (self.folder / "three.wav").write_bytes(data[:22] + b"\x03\x00" + data[24:])
        (self.folder / "float.wav").write_bytes(data[:20] + b"\x03\x00" + data[22:])
        out, samples = self.run_case("""
            var m = Mixer()
            var names = {"missing.wav", "slow.wav", "cut.wav", "three.wav", "float.wav", ""}
            for name in names
              m.Add(Track(name, {true}))
            end
            var late = Track("good.wav", {true})
            late.SetFile("missing.wav")
            m.Add(late)
            m.Start()
            MsgBox("running")""", 100, harness=False)
        self.assertEqual(out, "File not found missing.wav\nInvalid file format slow.wav\n"
                              "Invalid file format cut.wav\nInvalid file format three.wav\n"
                              "Invalid file format float.wav\nFile not found missing.wav\nrunning\n")
        self.assertEqual(set(samples), {0})

    def test_choices_for_odd_arguments(self):
        self.sound("click.wav", [10000])
        # A pattern that is no table is all off; indexes outside it and tempos of 0 or less change nothing;
        # an index is truncated toward zero.
        out, samples = self.run_case("""
            var m = Mixer()
            var t = Track("click.wav", 5, 3)
            t.SetAt(1.9, true)
            t.SetAt(3, true)
            t.SetAt(-1, true)
            t.SetAt(-0.5, true)
            m.Add(t)
            m.SetBPM(0)
            m.SetBPM(-5)
            m.Start()
            MsgBox(ValType(Track("click.wav", "x").pObject))
            function Tick(ms) Die() end""", 7000, period=6000)
        self.assertEqual(out, "ptr\n")
        self.assertEqual(len(samples), handed_at(6000))
        self.assertEqual(self.onsets(samples), sorted([*range(0, len(samples), 3 * 22050),
                                                       *range(22050, len(samples), 3 * 22050)]))
        for call, error in (("m.Add({})", "Table expected"), ("m.Add(5)", "Table expected"),
                            ('m.SetBPM("fast")', "Number expected"), ('m.SetVolume("x")', "Number expected"),
                            ('t.SetAt("1", true)', "Number expected"), ("t.SetAt(1, 1)", "Boolean value expected")):
            with self.subTest(call=call):
                script = self.folder / "odd.ovc"
                script.write_text(f'var m = Mixer()\nvar t = Track("", {{}})\n{call}\nMsgBox("not reached")\n')
                result = subprocess.run([ORVANE, "--headless", str(script)], capture_output=True, text=True,
                                        timeout=60, cwd=self.folder)
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertIn(error, result.stderr)

    def test_a_run_ending_in_an_error_leaves_a_whole_file(self):
        self.sound("click.wav", [10000])
        _, samples = self.run_case("""
            var m = Mixer()
            m.Add(Track("click.wav", {true}))
            m.Start()
            function Tick(ms) m.Unknown() end""", 1000, expect_status=1)
        self.assertEqual(len(samples), handed_at(500))

    def test_sound_files_and_beeps_headless_return_at_once(self):
        self.sound("good.wav", [1000] * 441000)
        out, samples = self.run_case("""
            PlaySound("good.wav")
            PlaySound("missing.wav")
            PlaySound()
            Beep()
            MsgBox("done")""", 100, harness=False)
        self.assertEqual((out, samples), ("done\n", []))

    def test_without_a_recording_the_mixer_plays_in_virtual_time(self):
        script = self.folder / "plain.ovc"
        script.write_text(HARNESS.format(period=1000, body="""
            var m = Mixer()
            m.Add(Track("", {true}))
            m.Start()
            function Tick(ms) MsgBox(m.CurrPos()) end"""))
        (self.folder / "plain.events").write_text("wait 3000\n")
        result = subprocess.run([ORVANE, "--headless", "--events", str(self.folder / "plain.events"),
                                 str(script)], capture_output=True, text=True, timeout=60)
        self.assertEqual((result.returncode, result.stdout), (0, "2\n4\n6\n"))


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
