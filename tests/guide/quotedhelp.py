#!/usr/bin/env python3
"""Checks that the guide quotes each program's --help as the program prints it: the
text block after the line "`PROGRAM --help`:".

    quotedhelp.py GUIDE PROGRAM...   (the programs' executables)"""

import os
import re
import subprocess
import sys


def quoted_help(guide, name):
    match = re.search(r"^`" + re.escape(name) + r" --help`:\n\n```text\n(.*?)^```$", guide, re.M | re.S)
    return match.group(1) if match else None


def main():
    guide_path, programs = sys.argv[1], sys.argv[2:]
    with open(guide_path, encoding="utf-8") as file:
        guide = file.read()
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment["QT_QPA_PLATFORM"] = "offscreen"
    failures = []
    for program in programs:
        name = os.path.basename(program)
        quoted = quoted_help(guide, name)
        if quoted is None:
            failures.append(f"{guide_path} does not quote `{name} --help`")
            continue
        printed = subprocess.run([program, "--help"], capture_output=True, env=environment, timeout=30).stdout.decode()
        if quoted != printed:
            at = next((i for i, (q, p) in enumerate(zip(quoted.splitlines(), printed.splitlines())) if q != p),
                      min(len(quoted.splitlines()), len(printed.splitlines())))
            failures.append(f"{guide_path} quotes `{name} --help` otherwise than it prints it, from its line {at + 1}:\n"
                            f"  quoted:  {(quoted.splitlines()[at:at + 1] or ['(nothing)'])[0]}\n"
                            f"  printed: {(printed.splitlines()[at:at + 1] or ['(nothing)'])[0]}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
