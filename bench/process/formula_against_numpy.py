#!/usr/bin/python3
"""tarvenna-table's formula step as a whole process against numpy working out the same formula
and writing the same text: a sine of 0 ... 255 as bytes, eight a line. Each side runs five times;
the least time counts. Usage: formula_against_numpy.py TARVENNA_TABLE [COUNT ...]"""
import subprocess
import sys
import tempfile
import time

NUMPY_SIDE = r"""
import sys
import numpy as np
n = int(sys.argv[1])
step = np.float32(360.0 / n)
x = np.arange(n, dtype=np.float64) * np.float64(step)
r = x * np.pi / 180
values = np.float32(127.5 + 255.0 / 2 * np.sin(r)).astype(np.float64)
numbers = np.rint(values).astype(np.int64).astype(str)
rows = [numbers[i:i + 8] for i in range(0, n, 8)]
with open(sys.argv[2], "w") as out:
    out.write("".join("DC.B " + ", ".join(row) + "\n" for row in rows))
"""


def best_of(command, runs=5):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True)
        took = time.perf_counter() - start
        best = took if best is None or took < best else best
    return best


def main():
    program = sys.argv[1]
    counts = [int(c) for c in sys.argv[2:]] or [65536, 1048576]
    with tempfile.TemporaryDirectory() as folder:
        ours_file = folder + "/ours.inc"
        numpy_file = folder + "/numpy.inc"
        print(f"{'values':>9} {'tarvenna-table':>15} {'numpy':>9} {'ratio':>6}  same text")
        for n in counts:
            ours = [program, "--a", f"expr:0,360,{n},0,255:mid + range/2*sin(r)", "--c", "a",
                    "--size", "byte", "-o", ours_file]
            theirs = ["/usr/bin/python3", "-c", NUMPY_SIDE, str(n), numpy_file]
            ours_time = best_of(ours)
            numpy_time = best_of(theirs)
            with open(ours_file) as a, open(numpy_file) as b:
                same = a.read() == b.read()
            print(f"{n:>9} {ours_time * 1000:>12.1f} ms {numpy_time * 1000:>6.1f} ms "
                  f"{numpy_time / ours_time:>5.1f}x  {'yes' if same else 'NO'}")


main()
