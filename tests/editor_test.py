#!/usr/bin/env python3
"""Sessions of the built-in editor, driven headless by events files: python3 editor_test.py ORVANE."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORVANE = ""
RUN_KEY = "tap 200 307"  # the right soft key, Run!, on the 240x320 screen
OPEN_KEYS = ["tap 40 307", "tap 40 258"]  # File, then Open... in its popup
SAVE_AS_KEYS = ["tap 40 307", "tap 40 281"]  # File, then Save As...


def utf16(text):
    return text.encode("utf-16-le")


class EditorTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())

    def tearDown(self):
        shutil.rmtree(self.folder)

    def session(self, steps, *args, program=None):
        events = self.folder / "steps.txt"
        events.write_text("\n".join(steps) + "\n", encoding="utf-8")
        return subprocess.run([program or ORVANE, "--headless", "--events", str(events), *args],
                              cwd=self.folder, capture_output=True, text=True, timeout=60)

    def test_without_any_script_the_editor_opens_on_defaultide_beside_the_program_and_saves_on_close(self):
        program = self.folder / "orvane"
        shutil.copy(ORVANE, program)
        result = self.session(["text MsgBox(\"hé\")", "key return", "text # 😀"], program=str(program))
        self.assertEqual((result.returncode, result.stdout), (0, ""))
        self.assertEqual((self.folder / "defaultide.ovc").read_bytes(), utf16('MsgBox("hé")\r\n# 😀'))
        # The next start finds the text again; Run! runs it.
        result = self.session([RUN_KEY], program=str(program))
        self.assertEqual((result.returncode, result.stdout), (0, "hé\n"))

    def test_open_and_save_as_change_the_editors_file(self):
        (self.folder / "b.ovc").write_text('MsgBox("b")')
        # The text so far is saved before another file is opened; Run! then runs and saves the opened file;
        # Save As writes it to a new file, which takes the later typing; a cancelled dialog changes nothing.
        steps = ["text # a", *OPEN_KEYS, RUN_KEY, *SAVE_AS_KEYS, "key Ctrl+End", "text  # c", *OPEN_KEYS]
        result = self.session(steps, "--edit", "a.ovc", "--answer", "b.ovc,ok,c.ovc,cancel")
        self.assertEqual((result.returncode, result.stdout), (0, "b\n"))
        self.assertEqual((self.folder / "a.ovc").read_bytes(), utf16("# a"))
        self.assertEqual((self.folder / "b.ovc").read_bytes(), utf16('MsgBox("b")'))
        self.assertEqual((self.folder / "c.ovc").read_bytes(), utf16('MsgBox("b") # c'))

    def test_a_failing_run_puts_the_caret_at_the_error_and_shows_the_error_box(self):
        script = self.folder / "broken.ovc"
        steps = ["text var x = 1", "key return", "text MsgBox(\"x is \" & x)", "key return", "text y = x",
                 RUN_KEY, "text ^"]
        result = self.session(steps, "--edit", "broken.ovc")
        self.assertEqual(result.returncode, 0)
        # Nothing ran: the compile error's box is all that was printed.
        self.assertEqual(result.stdout, 'Undeclared identifier "y"\n')
        self.assertEqual(script.read_bytes(), utf16('var x = 1\r\nMsgBox("x is " & x)\r\n^y = x'))
        # A run-time error: the caret goes to the failing place of the innermost script code.
        script.write_bytes(utf16('function F(t)\r\n  return t.g()\r\nend\r\nMsgBox("ran")\r\nF({})\r\n'))
        result = self.session([RUN_KEY, "text ^"], "--edit", "broken.ovc")
        self.assertEqual((result.returncode, result.stdout), (0, "ran\nTrying to call non-function\n"))
        self.assertEqual(script.read_bytes(), utf16('function F(t)\r\n  return t.^g()\r\nend\r\nMsgBox("ran")\r\nF({})\r\n'))

    def test_a_run_ending_in_die_shows_no_box_and_leaves_the_caret(self):
        script = self.folder / "die.ovc"
        script.write_bytes(b"\xff\xfe" + utf16('MsgBox("before")\r\nDie("gone")\r\nMsgBox("after")'))
        result = self.session(["key Ctrl+End", RUN_KEY, "text !"], "--edit", str(script))
        # Die's own message box shows its text; no error box follows.
        self.assertEqual((result.returncode, result.stdout), (0, "before\ngone\n"))
        # Read without its mark, written back without one.
        self.assertEqual(script.read_bytes(), utf16('MsgBox("before")\r\nDie("gone")\r\nMsgBox("after")!'))

    def test_a_run_shows_its_forms_and_every_run_starts_afresh(self):
        script = self.folder / "form.ovc"
        script.write_text('var shown = {parent = TForm, view = {parent = TEdit},\n'
                          ' function OnClose() MsgBox("typed " & this.view.GetText()) end}\n'
                          'shown.Show()\n', encoding="utf-8")
        # The first run's form takes the typing and is closed; the second run's form is closed at the end.
        result = self.session([RUN_KEY, "text one", "close", "key Ctrl+Home", "text MsgBox(\"again\")", "key return",
                               RUN_KEY, "text two"], "--edit", str(script))
        self.assertEqual((result.returncode, result.stdout), (0, "typed one\nagain\ntyped two\n"))
        self.assertTrue(script.read_bytes().startswith(utf16('MsgBox("again")\r\nvar shown')))

    def test_a_text_that_cannot_be_saved_says_where_and_the_first_close_keeps_the_window(self):
        result = self.session(["text MsgBox(1)", RUN_KEY], "--edit", "no/such/folder/x.ovc")
        place = self.folder / "no/such/folder/x.ovc"
        message = f"The text could not be saved to {place}.\n"
        # Run! still runs; the ending's first close is refused, the next one ends the editor.
        self.assertEqual((result.returncode, result.stdout), (0, message + "1\n" + message + message))


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
