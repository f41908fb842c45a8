#!/usr/bin/env python3
"""Runs one script case: python3 run_script_case.py ORVANE CASE.ovc.

CASE.out holds the expected standard output, CASE.args extra options (split
like a shell), CASE.err the expected standard error (else it must be empty),
CASE.status the expected exit status (else 0). The text {tmp} in CASE.args
stands for a fresh empty folder, removed after the run (for --root)."""
import difflib
import os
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


def case_arguments(stem, scratch):
    """The options of CASE.args, with {tmp} standing for the scratch folder."""
    return [arg.replace("{tmp}", scratch)
            for arg in shlex.split(read_or(stem.with_suffix(".args"), b"").decode())]


def child_environment():
    # The sanitizer build's leak checker would list the font library's suppressed allocations on stderr.
    return dict(os.environ, LSAN_OPTIONS=os.environ.get("LSAN_OPTIONS", "") + ":print_suppressions=0")


def run_case(command, case):
    """Runs the command in the case's folder; None when it does not end within 60 s."""
    try:
        return subprocess.run(command, cwd=case.parent, capture_output=True, timeout=60, env=child_environment())
    except subprocess.TimeoutExpired:
        return None


def compare_run(stem, result):
    """The differences of standard output, standard error and exit status from the expected files."""
    failures = []
    expected_status = int(read_or(stem.with_suffix(".status"), b"0"))
    for label, expected, actual in (
            ("stdout", stem.with_suffix(".out").read_bytes(), result.stdout),
            ("stderr", read_or(stem.with_suffix(".err"), b""), result.stderr)):
        if expected != actual:
            failures.append(diff(label, expected, actual))
    if result.returncode != expected_status:
        failures.append(f"exit status {result.returncode}, expected {expected_status}\n")
    return failures


def main():
    orvane, case = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    stem = case.with_suffix("")
    if not stem.with_suffix(".out").exists():
        print(f"{case.name}: {stem.name}.out is missing")
        return 1
    with tempfile.TemporaryDirectory(prefix="orv-case-") as scratch:
        result = run_case([str(orvane), *case_arguments(stem, scratch), case.name], case)
    if result is None:
        print(f"{case.name}: no end within 60 s")
        return 1
    failures = compare_run(stem, result)
    sys.stdout.write("".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
