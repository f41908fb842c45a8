#!/usr/bin/env python3
"""The contact picker and contact pictures on a folder of vCards that the test
writes: python3 contacts_test.py ORVANE. Headless, the picker takes --answer words."""
import base64
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

from run_script_case import child_environment
from run_ui_case import Image

ORVANE = ""


def png(width, height, color_at):
    """An RGB PNG whose pixel (x, y) is color_at(x, y)."""
    raw = b"".join(b"\0" + b"".join(bytes(color_at(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 255, 0)
# 40 × 20: the left half red, the right half blue.
PHOTO = base64.b64encode(png(40, 20, lambda x, y: RED if x < 20 else BLUE)).decode()

CARDS = {
    # vCard 3.0, the photo folded over lines.
    "carl.vcf": "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carl Smith\r\nTEL;TYPE=cell:555-1234\r\nTEL:555-9999\r\n"
                f"PHOTO;ENCODING=b;TYPE=PNG:{PHOTO[:40]}\r\n {PHOTO[40:]}\r\nEND:VCARD\r\n",
    # vCard 4.0 with a UID and a photo as a data: URI.
    "anna.vcf": "BEGIN:VCARD\nVERSION:4.0\nFN:anna Berg\nUID:urn:uuid:4a1\nTEL;VALUE=uri:tel:+46-8-1\n"
                f"PHOTO:data:image/png;base64,{PHOTO}\nEND:VCARD\n",
    "zoe.vcf": "BEGIN:VCARD\nVERSION:3.0\nFN:Zoe\nTEL:777\nPHOTO;ENCODING=b:bm90IGFuIGltYWdl\nEND:VCARD\n",
    "broken.vcf": "this is no card",
    "empty.vcf": "",
}

PRINT = 'function show(c) MsgBox(AsStr(c.name) & "|" & AsStr(c.number) & "|" & AsStr(c.id) & "|" & AsStr(c.picture)) end\n'


class Contacts(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="orv-contacts-")
        self.folder = Path(self.scratch.name)
        self.contacts = self.folder / "contacts"
        self.contacts.mkdir()
        for name, text in CARDS.items():
            (self.contacts / name).write_text(text)

    def tearDown(self):
        self.scratch.cleanup()

    def run_script(self, source, *options):
        script = self.folder / "case.ovc"
        script.write_text(source)
        return subprocess.run([ORVANE, "--headless", "--contacts", str(self.contacts), *options, str(script)],
                              capture_output=True, text=True, timeout=60, env=child_environment())

    def test_the_picker_takes_names_indexes_and_cancel(self):
        # Every message box takes a word too: the "ok"s between the picker's words are theirs.
        result = self.run_script(
            PRINT + "var f = {parent = TForm, OnCreate = function()\n"
            "  var i = 0\n  while i < 7\n    show(this.ChooseContact())\n    i = i + 1\n  end\nend}\nf.Show()\n",
            "--answer", "CARL SMITH,ok,carl smith/1,ok,Anna Berg,ok,carl smith/2,ok,nobody,ok,zoe,ok")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        carl, anna = zlib.crc32(b"carl.vcf"), zlib.crc32(b"urn:uuid:4a1")
        self.assertEqual(result.stdout.splitlines(), [
            f"Carl Smith|555-1234|{carl}.000000|true",
            f"Carl Smith|555-9999|{carl}.000000|true",
            f"anna Berg|+46-8-1|{anna}.000000|true",
            "null|null|null|null",  # no third number
            "null|null|null|null",  # no such contact
            "Zoe|777|%d.000000|null" % zlib.crc32(b"zoe.vcf"),  # a photo that does not decode is none
            "null|null|null|null",  # no word left
        ])

    def test_pictures_fit_the_box_at_the_forms_resolution(self):
        source = ("var f = {parent = TForm, view = {parent = TImage}, OnCreate = function()\n"
                  f"  this.view.image = this.PoomBitmap({zlib.crc32(b'carl.vcf')}, 40, 40)\n"
                  "  this.Redraw()\nend}\nf.Show()\n")
        for dpi, screen, client_top in ((96, "240x320", 26), (192, "480x640", 52)):
            with self.subTest(dpi=dpi):
                shot = self.folder / f"shot{dpi}.png"
                result = self.run_script(source, "--dpi", str(dpi), "--screen", screen, "--screenshot", str(shot))
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                image = Image(shot.read_bytes())
                scale = dpi // 96
                width, height = 40 * scale, 20 * scale  # 40 × 20 fitted into 40 × 40 DIPs
                top = client_top + (image.height - client_top - height) // 2  # the image view centres it
                middle = top + height // 2
                self.assertEqual(image.pixel(0, middle), RED)
                self.assertEqual(image.pixel(width // 4, middle), RED)
                self.assertEqual(image.pixel(width * 3 // 4, middle), BLUE)
                self.assertEqual(image.pixel(width - 1, top), BLUE)
                self.assertEqual(image.pixel(width - 1, top + height - 1), BLUE)
                self.assertNotEqual(image.pixel(width, middle), BLUE)
                self.assertNotEqual(image.pixel(width - 1, top - 1), BLUE)
                self.assertNotEqual(image.pixel(width - 1, top + height), BLUE)

    def test_without_a_picture_the_handle_is_empty(self):
        source = (PRINT + "var f = {parent = TForm, view = {parent = TImage}, OnCreate = function()\n"
                  "  MsgBox(ValType(this.PoomBitmap(12345, 40, 40)))\n"
                  f"  MsgBox(ValType(this.PoomBitmap({zlib.crc32(b'zoe.vcf')}, 40, 40)))\n"
                  "  MsgBox(ValType(TForm.PoomBitmap(1, 2, 3)))\n"
                  "  MsgBox(ValType(TForm.ChooseContact()))\n"
                  "end}\nf.Show()\n")
        shot = self.folder / "empty.png"
        result = self.run_script(source, "--screenshot", str(shot))
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout.splitlines(), ["binary", "binary", "null", "null"])

    def test_argument_errors_stop_the_script(self):
        cases = [("f.PoomBitmap(1, 2)", "Too few arguments"), ("f.PoomBitmap(1, 2, 3, 4)", "Too many arguments"),
                 ('f.PoomBitmap("x", 2, 3)', "Number expected"), ("f.ChooseContact(1)", "Too many arguments")]
        for call, message in cases:
            with self.subTest(call=call):
                result = self.run_script(f"var f = {{parent = TForm}}\n{call}\n")
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_a_missing_folder_has_no_contacts(self):
        result = subprocess.run([ORVANE, "--headless", "--contacts", str(self.folder / "none"), "--answer", "Zoe",
                                 str(self.write("var f = {parent = TForm, OnCreate = function()\n"
                                                "  MsgBox(Count(this.ChooseContact()))\nend}\nf.Show()\n"))],
                                capture_output=True, text=True, timeout=60, env=child_environment())
        self.assertEqual((result.returncode, result.stdout), (0, "0\n"))

    def test_the_contact_photo_example_shows_the_chosen_photo(self):
        example = Path(__file__).resolve().parent.parent / "examples" / "contact_photo.ovc"
        events, shot = self.folder / "case.events", self.folder / "example.png"
        events.write_text("tap 60 306\n")  # Choose, the left soft key
        result = subprocess.run([ORVANE, "--headless", "--contacts", str(self.contacts), "--answer", "carl smith/1",
                                 "--events", str(events), "--screenshot", str(shot), str(example)],
                                capture_output=True, text=True, timeout=60, env=child_environment())
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        image = Image(shot.read_bytes())
        # The 40 x 20 photo fitted into 96 x 96 DIPs is 96 x 48, centred in the width below the caption.
        row = [image.pixel(x, 180) for x in range(image.width)]
        self.assertEqual(row.count(RED) + row.count(BLUE), 96 - 2, row)  # less the blended seam
        self.assertEqual(row[120 - 48 + 10], RED)
        self.assertEqual(row[120 + 48 - 10], BLUE)

    def write(self, source):
        script = self.folder / "case.ovc"
        script.write_text(source)
        return script


if __name__ == "__main__":
    ORVANE = sys.argv.pop(1)
    unittest.main()
