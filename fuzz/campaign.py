#!/usr/bin/env python3
"""One target's campaign: campaign.py BUILD TARGET RUNS SECONDS [options] SEEDS…

Runs BUILD/fuzz/fuzz_TARGET at the lowest priority in one or more processes sharing one corpus until
RUNS executions are done or SECONDS have passed, restarting a process after each finding (kept as a
case in the target's findings folder), then merges what it found into the checked-in corpus
fuzz/corpus/TARGET, keeps its findings in fuzz/findings/TARGET and writes the log fuzz/logs/TARGET.log."""
import argparse
import os
import re
import shutil
import subprocess
import threading
import time
from pathlib import Path

FUZZ = Path(__file__).resolve().parent
KEPT = 300
# Cases kept by name through every merge: fixed findings and hand-picked seeds.
NAMED = ("finding-", "seed-")
# Inputs holding a path of the machine they were fuzzed on (its folders, its scratch folders) are not
# checked in: the comparisons the fuzzer traces copy such paths into the inputs.
MACHINE_PATHS = [str(FUZZ.parent.parent).encode() + b"/", b"/tmp/", b"/dev/shm/"]  # the checkout's parent folder first


def sanitizer_library_folder():
    path = subprocess.run(["clang", "-print-file-name=libclang_rt.asan-x86_64.so"], capture_output=True,
                          text=True).stdout.strip()
    return str(Path(path).parent)


def stat(text, name):
    found = re.findall(rf"stat::{name}:\s+(\d+)", text)
    return int(found[-1]) if found else 0


def arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    parser.add_argument("target")
    parser.add_argument("runs", type=int)
    parser.add_argument("seconds", type=int)
    parser.add_argument("seeds", nargs="*")
    parser.add_argument("--processes", type=int, default=1, help="fuzzing processes sharing the corpus")
    parser.add_argument("--max-len", type=int, default=4096, help="the longest input tried, in bytes")
    parser.add_argument("--flag", action="append", default=[], help="a further libFuzzer flag, such as -entropic=0")
    parser.add_argument("--note", action="append", default=[], help="a line for the log")
    return parser.parse_args()


def main():
    options = arguments()
    target, runs, budget = options.target, options.runs, options.seconds
    program = options.build / "fuzz" / f"fuzz_{target}"
    work = options.build / "campaign" / target
    corpus, findings = work / "corpus", work / "findings"
    corpus.mkdir(parents=True, exist_ok=True)
    findings.mkdir(parents=True, exist_ok=True)
    # Scratch files (the inputs some targets write) go to memory rather than a disk busy with builds.
    scratch = "/dev/shm" if os.path.isdir("/dev/shm") else "/tmp"
    # The leak checker leaves out what system libraries keep for the life of the process, as in the suite.
    environment = {"LD_LIBRARY_PATH": sanitizer_library_folder(), "ASAN_OPTIONS": "detect_leaks=1:verify_asan_link_order=0",
                   # as in the suite: the hook on dynamic thread-local storage crashes the leak checker now and then
                   "LSAN_OPTIONS": f"suppressions={FUZZ.parent / 'tests' / 'lsan.supp'}:intercept_tls_get_addr=0",
                   "UBSAN_OPTIONS": "print_stacktrace=1", "PATH": "/usr/bin:/bin", "TMPDIR": scratch}
    # A hang still shows within the timeout; a shorter one takes a busy machine's pauses for hangs.
    flags = [f"-max_len={options.max_len}", "-timeout=25", "-rss_limit_mb=2048", "-malloc_limit_mb=512",
             "-print_final_stats=1", *options.flag]
    started = time.monotonic()
    totals = {"done": 0, "rounds": 0}
    reports = []
    lock = threading.Lock()

    # Each process runs its share; the processes see each other's new inputs through the corpus folder.
    def fuzz(share):
        done, rounds = 0, 0
        while done < share and time.monotonic() - started < budget and rounds <= 200:
            left = budget - (time.monotonic() - started)
            result = subprocess.run(["nice", "-n", "19", str(program), *flags, f"-runs={share - done}",
                                     f"-max_total_time={int(left) + 1}", f"-artifact_prefix={findings}/",
                                     str(corpus), *options.seeds], capture_output=True, text=True,
                                    errors="replace", env=environment)
            rounds += 1
            done += max(stat(result.stderr, "number_of_executed_units"), 1)
            if result.returncode != 0:
                lines = [line for line in result.stderr.splitlines() if "ERROR:" in line or "SUMMARY:" in line
                         or "artifact_prefix" in line or "Test unit written" in line]
                with lock:
                    reports.append("\n".join(lines[-6:]))
        with lock:
            totals["done"] += done
            totals["rounds"] += rounds

    workers = [threading.Thread(target=fuzz, args=(runs // options.processes,)) for _ in range(options.processes)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    seconds = time.monotonic() - started
    # The merge replaces what the corpus held, except the named cases.
    merged = FUZZ / "corpus" / target
    merged.mkdir(parents=True, exist_ok=True)
    for case in merged.iterdir():
        if not case.name.startswith(NAMED):
            case.unlink()
    subprocess.run(["nice", "-n", "19", str(program), "-merge=1", f"-max_len={options.max_len}", "-timeout=25",
                    str(merged), str(corpus), *options.seeds], capture_output=True, env=environment)
    # Findings wait beside the corpus until they are fixed; then they move into it.
    # libFuzzer also keeps inputs that took over ten seconds (slow-unit-*): those are no failures.
    failures = [case for case in sorted(findings.iterdir()) if not case.name.startswith("slow-unit-")]
    slow = len(list(findings.iterdir())) - len(failures)
    kept = FUZZ / "findings" / target
    for case in failures:
        kept.mkdir(parents=True, exist_ok=True)
        shutil.copy(case, kept / case.name)
    # The checked-in corpus stays small and free of machine paths: the named cases, and the smallest
    # inputs the merge kept that are not copies of them, KEPT cases in all.
    named = {case.read_bytes() for case in merged.iterdir() if case.name.startswith(NAMED)}
    inputs = []
    for case in merged.iterdir():
        if case.name.startswith(NAMED):
            continue
        data = case.read_bytes()
        if data in named or any(path in data for path in MACHINE_PATHS):
            case.unlink()
        else:
            inputs.append(case)
    inputs.sort(key=lambda f: f.stat().st_size)
    for case in inputs[max(KEPT - len(named), 0):]:
        case.unlink()
    files = list(merged.iterdir())
    done = totals["done"]
    log = [f"target: {target}",
           f"executions: {done}",
           f"time: {seconds:.0f} s in {options.processes} process(es) at nice 19 (machine shared)",
           f"rate: {done / max(seconds, 1):.0f} executions/s ({done / max(seconds, 1) / options.processes:.0f} a process)",
           f"inputs: at most {options.max_len} bytes",
           *([f"libFuzzer flags: {' '.join(options.flag)}"] if options.flag else []),
           f"corpus after the campaign: {len(list(corpus.iterdir()))} inputs",
           f"checked-in minimised corpus: {len(files)} files, {sum(f.stat().st_size for f in files)} bytes",
           f"findings: {len(failures)}"]
    if slow:
        log.append(f"inputs that took over 10 s (no failures): {slow}")
    log += options.note
    log += [f"--- finding {i + 1}\n{report}" for i, report in enumerate(reports)]
    (FUZZ / "logs" / f"{target}.log").write_text("\n".join(log) + "\n")


main()
