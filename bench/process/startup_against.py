#!/usr/bin/python3
"""tarvenna-table's start-up as whole processes: --version against /bin/true, and a 256-value sine
table of bytes written to a file, by the built-in sine and by the formula mid+range/2*sin(r),
against 64tass working out the same table itself and writing its bytes to a file. The commands run
in turn, round after round, so that other load on the machine weighs alike on each; the medians
count. The files go into a new folder in FOLDER (the temporary folder when not given):
tarvenna-table syncs a file it writes before it takes the file's name, 64tass does not, so on a
disk the sync weighs in and on a tmpfs it does not. The three programs run from copies made in
that folder first: how a program's pages lie in the page cache (a file just written in large
pieces against one a linker wrote or one read back by faults) moves its start by a tenth, so each
starts from a file in the same state.
Usage: startup_against.py TARVENNA_TABLE [ROUNDS [FOLDER]]"""
import os
import shutil
import statistics
import sys
import tempfile
import time

SOURCE = ".byte round(127.5 + 127.5 * sin(range(256) * pi / 128))\n"


def run_once(command):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status = os.waitpid(pid, 0)
    took = time.perf_counter_ns() - start
    if status != 0:
        sys.exit(f"{' '.join(command)} ended with status {status}")
    return took / 1000


def main():
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    within = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory(dir=within) as folder:
        def copied(path):
            copy = os.path.join(folder, os.path.basename(path))
            shutil.copy(path, copy)
            return copy
        program, true, tass = (copied(p) for p in (sys.argv[1], "/bin/true", "/usr/bin/64tass"))
        source = os.path.join(folder, "table.s")
        with open(source, "w") as out:
            out.write(SOURCE)
        commands = {
            "/bin/true": [true],
            "tarvenna-table --version": [program, "--version"],
            "tarvenna-table, 256 values": [program, "--a", "sine:0,360,256,0,255", "--c", "a",
                                           "--size", "byte", "--preset", "64tass", "-o",
                                           os.path.join(folder, "ours.s")],
            "tarvenna-table, formula": [program, "--a", "expr:0,360,256,0,255:mid+range/2*sin(r)",
                                        "--c", "a", "--size", "byte", "--preset", "64tass", "-o",
                                        os.path.join(folder, "formula.s")],
            "64tass, 256 values": [tass, "-q", "--nostart", "-o",
                                   os.path.join(folder, "theirs.bin"), source],
        }
        times = {name: [] for name in commands}
        for _ in range(rounds):
            for name, command in commands.items():
                times[name].append(run_once(command))
        median = {name: statistics.median(t) for name, t in times.items()}
        against = {"tarvenna-table --version": "/bin/true",
                   "tarvenna-table, 256 values": "64tass, 256 values",
                   "tarvenna-table, formula": "64tass, 256 values"}
        print(f"{rounds} rounds, files in {folder}")
        print(f"{'process':<28} {'median':>9}  ratio")
        for name, value in median.items():
            ratio = f"{value / median[against[name]]:.2f}x of {against[name]}" if name in against else ""
            print(f"{name:<28} {value:>6.0f} us  {ratio}")


main()
