#!/usr/bin/env python3
"""How often the window editors wake up while the user does nothing, with a document
read from a file (so that its file and folder are watched) and without one (a new
document, nothing watched), on a private X server with a window manager. The watch must
cost nothing while nothing changes: the editor with a file wakes up no more than the one
without. A third round keeps the file's folder busy with other files, which the watch
hears of and looks at, to tell what one unrelated change costs.

    bench/idlewakeups.py [--program-folder DIR] [--settle S] [--idle S] [--busy-rate N] [--only PROGRAM]

A wake-up is a switch to one of the process's threads, voluntary or not, as the kernel
counts them in /proc/PID/task/*/status. The run also checks that the watch is the
system's (inotify watches on the file's and the folder's inodes), not a poller's.
Exit code 0 when the watch adds no wake-up, 1 when it does or is not the system's.

Counted longer than about 30 s, each editor wakes up once more, with a file or without:
Qt's thread pool ends its threads, idle since the start."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "e2e"))

import gamefiles  # noqa: E402
from program import ProgramFolder  # noqa: E402
from xsession import SessionError, XSession, missing_tools  # noqa: E402

SCREEN = (1920, 1200)
# Wake-ups the file's watch may add over the idle period, for the kernel's own
# accounting noise (a switch counted as the process is stopped, the counts read).
TOLERANCE = 2


def terrain(path):
    with open(path, "wb") as file:
        file.write(gamefiles.terrain_file([[(x + y) % 4 for x in range(8)] for y in range(6)]))


def tile_map(path):
    # The width, the height, then each row's blocks as two hexadecimal digits each.
    with open(path, "wb") as file:
        file.write(b"4\r\n3\r\n" + b"".join(b"00" * 4 + b"\r\n" for _ in range(3)))


# Each editor with the document it reads, named as the user names it.
EDITORS = {"tolvek": ("terrain.map", terrain), "tolvek-lite": ("terrain.map", terrain),
           "brannicoskaro": ("room.map", tile_map)}


def wakeups(pid):
    """{thread id: (name, context switches)} of the process's live threads."""
    threads = {}
    folder = f"/proc/{pid}/task"
    for tid in os.listdir(folder):
        try:
            with open(f"{folder}/{tid}/comm") as comm:
                name = comm.read().strip()
            with open(f"{folder}/{tid}/status") as status:
                switches = sum(int(line.split()[1]) for line in status
                               if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except FileNotFoundError:  # the thread ended meanwhile
            continue
        threads[int(tid)] = (name, switches)
    return threads


def inotify_inodes(pid):
    """The inode numbers that the process watches through inotify."""
    inodes = set()
    folder = f"/proc/{pid}/fd"
    for fd in os.listdir(folder):
        try:
            if os.readlink(f"{folder}/{fd}") != "anon_inode:inotify":
                continue
            with open(f"/proc/{pid}/fdinfo/{fd}") as info:
                for line in info:
                    if line.startswith("inotify"):
                        field = next(f for f in line.split() if f.startswith("ino:"))
                        inodes.add(int(field[4:], 16))
        except (FileNotFoundError, StopIteration):
            continue
    return inodes


class Busy:
    """Another program writing and renaming files of its own in a folder, `rate` times a second."""

    def __init__(self, folder, rate):
        script = ("import os, sys, time\n"
                  "folder, pause = sys.argv[1], 1 / float(sys.argv[2])\n"
                  "n = 0\n"
                  "while True:\n"
                  "    part = os.path.join(folder, 'other.part')\n"
                  "    with open(part, 'w') as f: f.write(str(n))\n"
                  "    os.replace(part, os.path.join(folder, 'other.txt'))\n"
                  "    n += 1\n"
                  "    time.sleep(pause)\n")
        self.process = subprocess.Popen([sys.executable, "-c", script, folder, str(rate)])

    def stop(self):
        self.process.kill()
        self.process.wait()


class Run:
    """One start of an editor, measured while idle, then ended."""

    def __init__(self, session, folder, executable, work, arguments):
        self.session = session
        env = session.environment()
        # Settings and state of their own, so that no start finds another's journal.
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            env[variable] = tempfile.mkdtemp(dir=work)
        self.log = open(os.path.join(work, f"{executable}.log"), "wb")
        self.process = subprocess.Popen([folder.program(executable), *arguments], cwd=folder.working_folder(),
                                        env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)

    def wait_shown(self, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                raise SessionError(f"the editor ended with {self.process.returncode} before showing a window")
            found = self.session.xdotool("search", "--onlyvisible", "--pid", self.process.pid).split()
            if found:
                return
            time.sleep(0.1)
        raise SessionError(f"the editor showed no window within {timeout} s")

    def idle(self, seconds):
        """(total wake-ups, {thread name: wake-ups}) over `seconds`."""
        before = wakeups(self.process.pid)
        time.sleep(seconds)
        after = wakeups(self.process.pid)
        per_thread = {}
        for tid, (name, switches) in after.items():
            per_thread[name] = per_thread.get(name, 0) + switches - before.get(tid, (name, 0))[1]
        # A thread that ended took its counts with it: its last wake-up, to end, counts.
        for tid, (name, _) in before.items():
            if tid not in after:
                per_thread[name + " (ended)"] = per_thread.get(name + " (ended)", 0) + 1
        return sum(per_thread.values()), {n: w for n, w in per_thread.items() if w}

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.log.close()


def measure(session, folder, executable, work, arguments, settle, idle, check=None, busy=None):
    run = Run(session, folder, executable, work, arguments)
    try:
        run.wait_shown()
        time.sleep(settle)
        watched = check(inotify_inodes(run.process.pid)) if check else None
        if busy:
            busy = Busy(*busy)
        try:
            return run.idle(idle), watched
        finally:
            if busy:
                busy.stop()
    finally:
        run.stop()


def describe(label, result, seconds):
    (total, threads), _ = result
    detail = ", ".join(f"{name} {count}" for name, count in sorted(threads.items(), key=lambda t: -t[1]))
    print(f"  {label:<34} {total:6d} wake-ups in {seconds:g} s ({total / seconds:.1f}/s)"
          + (f"  [{detail}]" if detail else ""))


def bench(session, folder, executable, temporary, settle, idle, rate):
    name, write = EDITORS[executable]
    work = os.path.join(temporary, executable)
    documents = os.path.join(work, "game")
    os.makedirs(documents)
    path = os.path.join(documents, name)
    write(path)
    inodes = {"the file": os.stat(path).st_ino, "its folder": os.stat(documents).st_ino}

    def check(watched):
        return [what for what, inode in inodes.items() if inode not in watched]

    print(f"{executable}:")
    new = measure(session, folder, executable, work, [], settle, idle)
    describe("a new document, no file", new, idle)
    opened = measure(session, folder, executable, work, [path], settle, idle, check)
    describe(f"{name} read from its file", opened, idle)
    busy = measure(session, folder, executable, work, [path], settle, idle, busy=(documents, rate))
    describe(f"its folder changed {rate:g} times a second", busy, idle)
    added = opened[0][0] - new[0][0]
    per_change = (busy[0][0] - opened[0][0]) / (rate * idle)
    print(f"  the watch adds {added} wake-ups idle; {per_change:.1f} per unrelated change in the folder")
    faults = []
    if opened[1]:
        faults.append(f"{executable}: no inotify watch on {' nor '.join(opened[1])}: the watch polls")
    if added > TOLERANCE:
        faults.append(f"{executable}: the watched file adds {added} wake-ups in {idle:g} s of idleness")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program-folder", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--settle", type=float, default=3, help="seconds left to the editor after its window shows")
    parser.add_argument("--idle", type=float, default=10, help="seconds counted")
    parser.add_argument("--busy-rate", type=float, default=2, help="unrelated changes a second in the busy folder")
    parser.add_argument("--only", choices=sorted(EDITORS))
    arguments = parser.parse_args()
    executables = [arguments.only] if arguments.only else list(EDITORS)
    for executable in executables:
        if not os.access(os.path.join(arguments.program_folder, executable), os.X_OK):
            sys.exit(f"{arguments.program_folder}/{executable}: not built (build it with ninja -C build)")
    missing = missing_tools()
    if missing:
        sys.exit(f"Install the X server and window manager first: apt-get install {' '.join(missing)}")
    with tempfile.TemporaryDirectory(prefix="tolvek-idle-") as temporary:
        # A copy of the program folder, so that nothing the editors write touches the build's.
        folder = ProgramFolder(arguments.program_folder, os.path.join(temporary, "program"))
        session = XSession(temporary, SCREEN)
        faults = []
        try:
            session.start()
            for executable in executables:
                faults += bench(session, folder, executable, temporary, arguments.settle, arguments.idle,
                                arguments.busy_rate)
        except SessionError as error:
            sys.exit(str(error))
        finally:
            session.stop()
    for fault in faults:
        print("FAILED:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
