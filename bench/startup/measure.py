#!/usr/bin/env python3
"""Starts one editor on the display in $DISPLAY and measures, from the moment of the start:
the time until its first window is mapped, the time until its process tree has used no CPU for
0.3 s (idle), and the tree's resident memory then. Prints one line: mapped_s idle_s rss_mb.

    measure.py COMMAND [ARGS...]

The window is found with xdotool by the process id of the started program.
"""
import os
import signal
import subprocess
import sys
import time

QUIET_S = 0.3
POLL_S = 0.02
LIMIT_S = 60.0


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def tree(pid):
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children(p))
    return found


def proc_sum(pids, name, value):
    """The sum over the processes of value(text of /proc/<pid>/<name>); a process gone counts 0."""
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/{name}") as f:
                total += value(f.read())
        except (OSError, IndexError, ValueError):
            pass
    return total


def cpu_ticks(pids):
    # utime and stime, after the command name, which may hold blanks and brackets.
    return proc_sum(pids, "stat", lambda t: sum(int(x) for x in t.rsplit(")", 1)[1].split()[11:13]))


def rss_mb(pids):
    def vm_rss_kb(text):
        return sum(int(line.split()[1]) for line in text.splitlines() if line.startswith("VmRSS:"))
    return proc_sum(pids, "status", vm_rss_kb) / 1024.0


def mapped(pid):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return r.returncode == 0 and r.stdout.strip() != ""


def main():
    start = time.monotonic()
    proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    mapped_at = None
    while mapped_at is None:
        if proc.poll() is not None:
            sys.exit(f"{sys.argv[1]} ended before its window was mapped")
        if time.monotonic() - start > LIMIT_S:
            sys.exit("no window within the limit")
        if mapped(proc.pid):
            mapped_at = time.monotonic() - start
        else:
            time.sleep(POLL_S)
    ticks = cpu_ticks(tree(proc.pid))
    changed = time.monotonic()
    while time.monotonic() - changed < QUIET_S:
        time.sleep(POLL_S)
        now_ticks = cpu_ticks(tree(proc.pid))
        if now_ticks != ticks:
            ticks, changed = now_ticks, time.monotonic()
        if time.monotonic() - start > LIMIT_S:
            break
    idle_at = max(changed - start, mapped_at)
    memory = rss_mb(tree(proc.pid))
    os.killpg(proc.pid, signal.SIGKILL)
    proc.wait()
    print(f"{mapped_at:.3f} {idle_at:.3f} {memory:.1f}")


if __name__ == "__main__":
    main()
