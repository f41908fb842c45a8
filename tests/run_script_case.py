#!/usr/bin/env python3
"""Runs one script case: python3 run_script_case.py ORVANE CASE.ovc.

CASE.out holds the expected standard output, CASE.args extra options (split
like a shell), CASE.err the expected standard error (else it must be empty),
CASE.status the expected exit status (else 0). The text {tmp} in CASE.args
stands for a fresh empty folder, removed after the run (for --root)."""
import difflib
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path


def read_or(path, default):
    return path.read_bytes() if path.exists() else default


def diff(label, expected, actual):
    lines = difflib.unified_diff(
        expected.decode("utf-8", "replace").splitlines(keepends=True),
        actual.decode("utf-8", "replace").splitlines(keepends=True),
        f"expected {label}", f"actual {label}")
    return "".join(lines) or f"{label} differs in bytes the text diff cannot show\n"


def main():
    orvane, case = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    stem = case.with_suffix("")
    if not stem.with_suffix(".out").exists():
        print(f"{case.name}: {stem.name}.out is missing")
        return 1
    with tempfile.TemporaryDirectory(prefix="orv-case-") as scratch:
        args = [arg.replace("{tmp}", scratch)
                for arg in shlex.split(read_or(stem.with_suffix(".args"), b"").decode())]
        try:
            result = subprocess.run([str(orvane), *args, case.name], cwd=case.parent,
                                    capture_output=True, timeout=60)
        except subprocess.TimeoutExpired:
            print(f"{case.name}: no end within 60 s")
            return 1
    expected_status = int(read_or(stem.with_suffix(".status"), b"0"))
    failures = []
    for label, expected, actual in (
            ("stdout", stem.with_suffix(".out").read_bytes(), result.stdout),
            ("stderr", read_or(stem.with_suffix(".err"), b""), result.stderr)):
        if expected != actual:
            failures.append(diff(label, expected, actual))
    if result.returncode != expected_status:
        failures.append(f"exit status {result.returncode}, expected {expected_status}\n")
    sys.stdout.write("".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
