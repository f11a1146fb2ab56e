#!/usr/bin/python3
"""tarvenna-table writing a sized sine table in double against the same write in single, as whole
processes: words as little-endian binary and as hex text, the file on a tmpfs (/dev/shm) where
there is one. The two precisions run in turn, so that other load weighs alike on both; the median
time counts. Peak memory (max RSS) is held against the output and the tables: A and C of doubles
in double, A of singles and C of doubles in single.
Usage: precision_against.py TARVENNA_TABLE [COUNT [RUNS]]"""
import os
import statistics
import sys
import tempfile
import time

TIME_LIMIT = 1.2
MEMORY_LIMIT = 1.1
FORMATS = [("binary", ["--binary", "--endian", "little"]), ("hex", ["--hex"])]
MIB = 1 << 20


def run_once(command):
    """The wall time and the peak memory in bytes of one run; its output goes to /dev/null."""
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
        _, status, usage = os.wait4(pid, 0)
        took = time.perf_counter() - start
    finally:
        os.close(null)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return took, usage.ru_maxrss * 1024


def table_bytes(precision, n):
    # Every table holds one spare slot beyond its values.
    slots = n + 1
    return slots * (8 + 8 if precision == "double" else 4 + 8)


def main():
    program = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 16777216
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    where = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=where) as folder:
        print(f"{n} values, median of {runs} runs each, files in {where or tempfile.gettempdir()}")
        print(f"{'write':<8} {'single':>10} {'double':>10} {'ratio':>6}  "
              f"{'peak single':>22} {'peak double':>22}")
        missed = False
        for name, options in FORMATS:
            times = {"single": [], "double": []}
            peaks = {"single": 0, "double": 0}
            sizes = {}
            for _ in range(runs + 1):
                for precision in times:
                    out = f"{folder}/{precision}.{name}"
                    command = [program, "--a", f"sine:0,360,{n},-32767,32767", "--c", "a",
                               "--size", "word", *options, "--precision", precision, "-o", out]
                    took, peak = run_once(command)
                    times[precision].append(took)
                    peaks[precision] = max(peaks[precision], peak)
                    sizes[precision] = os.path.getsize(out)
                    os.remove(out)
            # The first round warms the caches and is left out.
            single, double = (statistics.median(times[p][1:]) for p in ("single", "double"))
            ratio = double / single
            memory = {}
            for precision in times:
                budget = sizes[precision] + table_bytes(precision, n)
                memory[precision] = (f"{peaks[precision] / MIB:6.1f}/{budget / MIB:5.1f} MiB "
                                     f"{peaks[precision] / budget:4.2f}x")
                missed |= peaks[precision] > MEMORY_LIMIT * budget
            missed |= ratio > TIME_LIMIT
            print(f"{name:<8} {single * 1000:>7.1f} ms {double * 1000:>7.1f} ms {ratio:>5.2f}x  "
                  f"{memory['single']:>22} {memory['double']:>22}")
        print(f"targets: time ratio {TIME_LIMIT}x, peak within {MEMORY_LIMIT}x of output + "
              f"tables: {'MISSED' if missed else 'met'}")


main()
