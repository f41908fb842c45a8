#!/usr/bin/env python3
"""One target's campaign: campaign.py BUILD TARGET RUNS SECONDS SEEDS…

Runs BUILD/fuzz/fuzz_TARGET at the lowest priority until RUNS executions are done or SECONDS have passed, restarting after
each finding (kept as a case in the target's findings folder), then merges what it found into the
checked-in corpus fuzz/corpus/TARGET, keeps its findings in fuzz/findings/TARGET and writes the log fuzz/logs/TARGET.log."""
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

FUZZ = Path(__file__).resolve().parent
KEPT = 300
OPTIONS = ["-max_len=4096", "-timeout=5", "-rss_limit_mb=2048", "-malloc_limit_mb=512", "-print_final_stats=1"]


def sanitizer_library_folder():
    path = subprocess.run(["clang", "-print-file-name=libclang_rt.asan-x86_64.so"], capture_output=True,
                          text=True).stdout.strip()
    return str(Path(path).parent)


def stat(text, name):
    found = re.findall(rf"stat::{name}:\s+(\d+)", text)
    return int(found[-1]) if found else 0


def main():
    build, target, runs, budget = Path(sys.argv[1]), sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    seeds = sys.argv[5:]
    program = build / "fuzz" / f"fuzz_{target}"
    work = build / "campaign" / target
    corpus, findings = work / "corpus", work / "findings"
    corpus.mkdir(parents=True, exist_ok=True)
    findings.mkdir(parents=True, exist_ok=True)
    environment = {"LD_LIBRARY_PATH": sanitizer_library_folder(), "ASAN_OPTIONS": "detect_leaks=1:verify_asan_link_order=0",
                   "UBSAN_OPTIONS": "print_stacktrace=1", "PATH": "/usr/bin:/bin"}
    done, seconds, rounds, reports = 0, 0.0, 0, []
    while done < runs and seconds < budget:
        started = time.monotonic()
        result = subprocess.run(["nice", "-n", "19", str(program), *OPTIONS, f"-runs={runs - done}",
                                 f"-max_total_time={int(budget - seconds) + 1}",
                                 f"-artifact_prefix={findings}/", str(corpus), *seeds],
                                capture_output=True, text=True, env=environment)
        seconds += time.monotonic() - started
        rounds += 1
        done += max(stat(result.stderr, "number_of_executed_units"), 1)
        if result.returncode != 0:
            lines = [line for line in result.stderr.splitlines() if "ERROR:" in line or "SUMMARY:" in line
                     or "artifact_prefix" in line or "Test unit written" in line]
            reports.append("\n".join(lines[-6:]))
        if rounds > 200:
            break
    # The merge replaces what the corpus held, except the cases of fixed findings (finding-*).
    merged = FUZZ / "corpus" / target
    merged.mkdir(parents=True, exist_ok=True)
    for case in merged.iterdir():
        if not case.name.startswith("finding-"):
            case.unlink()
    subprocess.run(["nice", "-n", "19", str(program), "-merge=1", "-max_len=4096", "-timeout=5", str(merged),
                    str(corpus), *seeds], capture_output=True, env=environment)
    # Findings wait beside the corpus until they are fixed; then they move into it.
    kept = FUZZ / "findings" / target
    for case in sorted(findings.iterdir()):
        kept.mkdir(parents=True, exist_ok=True)
        shutil.copy(case, kept / case.name)
    # The checked-in corpus stays small: the smallest inputs the merge kept, and every finding.
    inputs = sorted((f for f in merged.iterdir() if not f.name.startswith("finding-")), key=lambda f: f.stat().st_size)
    for case in inputs[KEPT:]:
        case.unlink()
    files = list(merged.iterdir())
    log = [f"target: {target}",
           f"executions: {done}",
           f"time: {seconds:.0f} s at nice 19 (machine shared)",
           f"rate: {done / max(seconds, 1):.0f} executions/s",
           f"corpus after the campaign: {len(list(corpus.iterdir()))} inputs",
           f"checked-in minimised corpus: {len(files)} files, {sum(f.stat().st_size for f in files)} bytes",
           f"findings: {len(list(findings.iterdir()))}"]
    log += [f"--- finding {i + 1}\n{report}" for i, report in enumerate(reports)]
    (FUZZ / "logs" / f"{target}.log").write_text("\n".join(log) + "\n")


main()
