#!/usr/bin/python3
"""Whole processes timed in turn, round after round, so that other load on the machine weighs
alike on each: after one warm-up round, the median wall time of each command, its spread (lowest
and highest) and its peak memory (the largest max RSS that wait4 reports), and each median as a
ratio of the first command's. A command is one argument, split as the shell would.
Usage: processes_in_turn.py ROUNDS COMMAND [COMMAND ...]"""
import os
import shlex
import shutil
import statistics
import sys
import time


def run_once(command):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    took = time.perf_counter_ns() - start
    if status != 0:
        sys.exit(f"{' '.join(command)} ended with status {status}")
    return took / 1e6, usage.ru_maxrss / 1024


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    commands = [shlex.split(text) for text in sys.argv[2:]]
    for command in commands:
        command[0] = shutil.which(command[0]) or command[0]
    for command in commands:
        run_once(command)
    times = [[] for _ in commands]
    peaks = [0.0 for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            took, peak = run_once(command)
            times[i].append(took)
            peaks[i] = max(peaks[i], peak)
    medians = [statistics.median(t) for t in times]
    print(f"{rounds} rounds, medians")
    for i, text in enumerate(sys.argv[2:]):
        print(f"{medians[i]:8.1f} ms ({min(times[i]):.1f} .. {max(times[i]):.1f})"
              f" {peaks[i]:6.0f} MiB  {medians[i] / medians[0]:5.2f}x  {text}")


main()
