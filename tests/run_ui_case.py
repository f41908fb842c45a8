#!/usr/bin/env python3
"""Runs one headless user-interface case: python3 run_ui_case.py ORVANE CASE.ovc.

The case runs as `orvane --headless [CASE.args] [--events CASE.events]
--screenshot SHOT.png CASE.ovc` in its own folder; tests/ui/README.md describes
the files. Standard output, standard error and the exit status are compared as
for script cases, then the pixel checks of CASE.pixels run against the final
screenshot and those of CASE.SHOT.pixels against the `screenshot SHOT.png` steps."""
import re
import struct
import sys
import tempfile
import zlib
from pathlib import Path

from run_script_case import case_arguments, compare_run, run_case


class Image:
    """An 8-bit RGB or RGBA, non-interlaced PNG, decoded to rows of RGB triples."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG file")
        chunks, pos = {}, 8
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
            pos += 12 + length  # length, type, data, CRC
        self.width, self.height, depth, color_type, _, _, interlace = struct.unpack(
            ">IIBBBBB", chunks[b"IHDR"][0])
        if depth != 8 or color_type not in (2, 6) or interlace:
            raise ValueError(f"unsupported PNG (depth {depth}, colour type {color_type}, interlace {interlace})")
        self.channels = 3 if color_type == 2 else 4
        raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
        self.rows = self._unfilter(raw)

    def _unfilter(self, raw):
        stride, bpp = self.width * self.channels, self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                up = previous[i]
                up_left = previous[i - bpp] if i >= bpp else 0
                if kind == 1:
                    row[i] = (row[i] + left) & 0xFF
                elif kind == 2:
                    row[i] = (row[i] + up) & 0xFF
                elif kind == 3:
                    row[i] = (row[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    row[i] = (row[i] + paeth(left, up, up_left)) & 0xFF
            rows.append(row)
            previous = row
        return rows

    def pixel(self, x, y):
        at = x * self.channels
        return tuple(self.rows[y][at:at + 3])


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


# X Y [not] #RRGGBB [~T] [# comment]
CHECK = re.compile(r"(\d+)\s+(\d+)\s+(not\s+)?#([0-9A-Fa-f]{6})(?:\s+~(\d+))?(?:\s+#.*)?$")


def check_pixels(checks_path, image_path):
    """Every failing check of the file, one message each."""
    label = checks_path.name
    if not image_path.exists():
        return [f"{label}: no screenshot {image_path.name} was written\n"]
    try:
        image = Image(image_path.read_bytes())
    except (ValueError, KeyError, zlib.error, struct.error) as error:
        return [f"{label}: cannot read {image_path.name}: {error}\n"]
    failures = []
    for number, line in enumerate(checks_path.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        match = CHECK.match(line)
        if not match:
            failures.append(f"{label}:{number}: cannot read the check '{line}'\n")
            continue
        x, y, negated, hex_color, tolerance = match.groups()
        x, y, tolerance = int(x), int(y), int(tolerance or 0)
        if x >= image.width or y >= image.height:
            failures.append(f"{label}:{number}: ({x}, {y}) lies outside the {image.width}x{image.height} screen\n")
            continue
        expected = tuple(int(hex_color[i:i + 2], 16) for i in (0, 2, 4))
        actual = image.pixel(x, y)
        close = all(abs(a - e) <= tolerance for a, e in zip(actual, expected))
        if close == bool(negated):
            want = ("not " if negated else "") + "#" + hex_color.upper() + (f" ~{tolerance}" if tolerance else "")
            have = "#%02X%02X%02X" % actual
            failures.append(f"{label}:{number}: pixel ({x}, {y}) is {have}, expected {want}\n")
    return failures


SHOT_STEP = re.compile(r"^(\s*screenshot\s+)(\S+)\s*$")


def staged_events(events, scratch):
    """The events text with every screenshot step writing into the scratch folder, and those files."""
    lines, shots = [], []
    for line in events.splitlines():
        match = SHOT_STEP.match(line)
        if match:
            shots.append(match.group(2))
            line = match.group(1) + str(Path(scratch) / match.group(2))
        lines.append(line)
    return "\n".join(lines) + "\n", shots


def main():
    orvane, case = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    stem = case.with_suffix("")
    if not stem.with_suffix(".out").exists():
        print(f"{case.name}: {stem.name}.out is missing")
        return 1
    with tempfile.TemporaryDirectory(prefix="orv-ui-") as scratch:
        args = case_arguments(stem, scratch)
        shots = []
        events = stem.with_suffix(".events")
        if events.exists():
            text, shots = staged_events(events.read_text(), scratch)
            staged = Path(scratch) / "case.events"
            staged.write_text(text)
            args += ["--events", str(staged)]
        final_shot = Path(scratch) / "final-screen.png"
        result = run_case([str(orvane), "--headless", *args, "--screenshot", str(final_shot), case.name], case)
        if result is None:
            print(f"{case.name}: no end within 60 s")
            return 1
        failures = compare_run(stem, result)
        checks = [(stem.with_suffix(".pixels"), final_shot)]
        for shot in shots:
            checks.append((case.parent / f"{stem.name}.{Path(shot).stem}.pixels", Path(scratch) / shot))
        for checks_path, image_path in checks:
            if checks_path.exists():
                failures += check_pixels(checks_path, image_path)
    sys.stdout.write("".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
