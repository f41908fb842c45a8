#!/usr/bin/env python3
"""Encrypt and Decrypt against ciphertexts computed here, independently of the
C++ code, with hashlib's MD5 and a few lines of RC4: python3 crypto_test.py ORVANE."""
import hashlib
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORVANE = ""


def units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def rc4(key, data):
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) % 256
        state[i], state[j] = state[j], state[i]
    out, i, j = bytearray(), 0, 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + state[i]) % 256
        state[i], state[j] = state[j], state[i]
        out.append(byte ^ state[(state[i] + state[j]) % 256])
    return bytes(out)


def handheld_cipher(text_units, password):
    """The units the handheld's provider gives: a 40-bit key from MD5 of the
    password's UTF-16LE bytes, padded with 11 zero bytes, over the text's bytes."""
    key = hashlib.md5(password.encode("utf-16-le")).digest()[:5] + bytes(11)
    data = rc4(key, b"".join(unit.to_bytes(2, "little") for unit in text_units))
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def printable(cipher):
    """Units that survive the UTF-8 standard output and its line breaks unchanged."""
    return all(unit >= 0x20 and not 0x7F <= unit <= 0x9F and not 0xD800 <= unit <= 0xDFFF
               for unit in cipher)


def literal(text_units):
    """A script expression for exactly these units (none of them zero)."""
    return " & ".join(f"Char({unit})" for unit in text_units) or '""'


def run_script(source):
    with tempfile.TemporaryDirectory() as folder:
        script = Path(folder) / "crypto.ovc"
        script.write_text(source, encoding="utf-8")
        result = subprocess.run([ORVANE, "--headless", str(script)], capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


class EncryptTest(unittest.TestCase):
    def test_texts_match_the_handheld_cipher_both_ways(self):
        plaintexts = ["Hello, world", "Grüße aus Köln", "日本語のテキスト", "clef \U0001D11E", "x"]
        source, expected = ["var e"], []
        for plain in plaintexts:
            # The first password whose ciphertext prints unchanged, so stdout shows it exactly.
            password = next(p for p in (f"pass{n}" for n in range(10000))
                            if printable(handheld_cipher(units(plain), p)))
            cipher = handheld_cipher(units(plain), password)
            p, k, c = literal(units(plain)), literal(units(password)), literal(cipher)
            source += [
                f"e = Encrypt({p}, {k})",
                "MsgBox(e)",
                "MsgBox(e.Len())",
                f"MsgBox(e == {c})",
                f"MsgBox(Encrypt({p}, {k}) == e)",
                f"MsgBox(Decrypt(e, {k}) == {p})",
                f"MsgBox(Decrypt({c}, {k}) == {p})",  # a text encrypted on the handheld
                f"MsgBox(Decrypt(e, {k} & \"!\") == {p})",
            ]
            expected += ["".join(map(chr, cipher)), str(len(cipher)), "true", "true", "true", "true",
                         "false"]
        status, stdout, stderr = run_script("\n".join(source) + "\n")
        self.assertEqual((status, stderr), (0, ""))
        self.assertEqual(stdout.split("\n"), expected + [""])

    def test_a_zero_unit_cuts_the_result(self):
        password = "cut"
        keystream = handheld_cipher([0] * 8, password)
        # Plain unit 3 equal to the keystream makes cipher unit 3 zero.
        plain = units("abc") + [keystream[3]] + units("wxyz")
        cipher = handheld_cipher(plain, password)
        self.assertEqual(cipher[3], 0)
        self.assertNotIn(0, cipher[:3])
        p, k = literal(plain), literal(units(password))
        source = [
            f"var e = Encrypt({p}, {k})",
            "MsgBox(e.Len())",
            f"MsgBox(e == {literal(cipher[:3])})",
            # Only the beginning before the zero unit comes back.
            f"MsgBox(Decrypt(e, {k}) == {literal(plain[:3])})",
        ]
        status, stdout, stderr = run_script("\n".join(source) + "\n")
        self.assertEqual((status, stderr), (0, ""))
        self.assertEqual(stdout.split("\n"), ["3", "true", "true", ""])

    def test_empty_text_and_argument_forms(self):
        cipher_12 = handheld_cipher(units("12"), "3")
        source = [
            'MsgBox(Encrypt("", "pw") == "")',
            'MsgBox(Decrypt("", "") == "")',
            'MsgBox(ValType(Encrypt("", "")))',
            # Numbers are taken by their text form.
            f'MsgBox(Encrypt(12, 3) == {literal(cipher_12)})',
            'Encrypt("only one")',
        ]
        status, stdout, stderr = run_script("\n".join(source) + "\n")
        self.assertEqual(stdout.split("\n"), ["true", "true", "str", "true", ""])
        self.assertNotEqual(status, 0)
        self.assertIn("Too few arguments", stderr)


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
