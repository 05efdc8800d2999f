#!/usr/bin/env python3
"""Runs a window benchmark on a private X server with a window manager, the end-to-end
scenarios' session, so that its windows are exposed and really draw. The benchmark's
settings, state and runtime folders are in a temporary folder, never the user's own.

    scripts/bench.py BENCHMARK [BENCHMARK OPTIONS...]

BENCHMARK is a program of build/bench (editor_bench, overview_bench, tilemap_bench,
terraintools_bench) or the path of one; the options go to it, e.g.
--benchmark_filter=BM_PaintOneCell. The exit code is the benchmark's."""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "e2e"))

from xsession import SessionError, XSession, missing_tools  # noqa: E402

# Large enough for every window of the suite at its opening size.
SCREEN = (1920, 1200)


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__)
    program = sys.argv[1]
    if os.sep not in program:
        program = os.path.join(ROOT, "build", "bench", program)
    if not os.access(program, os.X_OK):
        sys.exit(f"{program}: no such benchmark program (build it with ninja -C build)")
    missing = missing_tools()
    if missing:
        sys.exit(f"Install the X server and window manager first: apt-get install {' '.join(missing)}")
    with tempfile.TemporaryDirectory(prefix="tolvek-bench-") as folder:
        session = XSession(folder, SCREEN)
        try:
            session.start()
            return subprocess.run([program, *sys.argv[2:]], env=session.environment()).returncode
        except SessionError as error:
            sys.exit(str(error))
        finally:
            session.stop()


if __name__ == "__main__":
    sys.exit(main())
