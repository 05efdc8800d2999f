#!/usr/bin/env python3
"""Works tolvek-cli's merge driver and textconv with real git, in a temporary repository
holding the sample terrain maison1: edits of different cells of one row merge cleanly
with the driver (and conflict without it), edits of one cell conflict naming the cell,
and git diff shows the changed cells.

    gitworkflow.py TOLVEK-CLI PROGRAM-FOLDER"""

import os
import shutil
import subprocess
import sys
import tempfile


def run(arguments, cwd, environment, check=True):
    done = subprocess.run(arguments, cwd=cwd, env=environment, capture_output=True, text=True, timeout=120)
    if check and done.returncode != 0:
        raise AssertionError(f"{' '.join(arguments)} ended with {done.returncode}:\n{done.stdout}{done.stderr}")
    return done


def cells_of(path):
    with open(path, "rb") as file:
        lines = file.read().decode("ascii").split("\r\n")
    return lines[0], [[int(n) for n in row.split()] for row in lines[1:] if row != ""]


def paint(path, painted):
    """Sets cells {(x, y): value} and writes the terrain back in the editors' form."""
    header, rows = cells_of(path)
    for (x, y), value in painted.items():
        rows[y][x] = value
    text = header + "\r\n" + "".join("".join(f" {n} " if n >= 0 else f"{n} " for n in row) + "\r\n" for row in rows)
    with open(path, "wb") as file:
        file.write(text.encode("ascii"))


class Repository:
    def __init__(self, folder, cli, sample, environment, driven):
        self.folder, self.cli, self.environment = folder, cli, environment
        os.makedirs(os.path.join(folder, "data"))
        shutil.copy(sample, os.path.join(folder, "data", "maison1.map"))
        self.git("init", "-q", "-b", "main")
        self.git("config", "user.name", "Test")
        self.git("config", "user.email", "test@example.org")
        if driven:
            setup = run([cli, "git-setup", os.path.join(folder, "data")], folder, environment)
            assert "merge.tolvek.driver = " in setup.stdout, setup.stdout
        self.git("add", ".")
        self.git("commit", "-q", "-m", "maison1")

    def git(self, *arguments, check=True):
        return run(["git", *arguments], self.folder, self.environment, check)

    def terrain(self):
        return os.path.join(self.folder, "data", "maison1.map")

    def branches(self, ours, theirs):
        """Paints `theirs` on a branch and `ours` on main, then merges the branch."""
        self.git("checkout", "-q", "-b", "theirs")
        paint(self.terrain(), theirs)
        self.git("commit", "-q", "-a", "-m", "theirs")
        self.git("checkout", "-q", "main")
        paint(self.terrain(), ours)
        self.git("commit", "-q", "-a", "-m", "ours")
        return self.git("merge", "--no-edit", "theirs", check=False)


def main():
    cli, program_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    sample = os.path.join(program_folder, "data", "maison1.map")
    failures = []
    with tempfile.TemporaryDirectory() as home:
        # No global or system configuration takes part.
        environment = dict(os.environ, HOME=home, GIT_CONFIG_NOSYSTEM="1", LC_ALL="C.UTF-8")
        environment.pop("GIT_CONFIG_GLOBAL", None)
        _, base = cells_of(sample)

        def repository(name, driven):
            return Repository(os.path.join(home, name), cli, sample, environment, driven)

        # Two cells of row 5: git's line merge sees one line changed on both sides.
        plain = repository("plain", False)
        if plain.branches({(2, 5): 100}, {(30, 5): 101}).returncode == 0:
            failures.append("without the driver, edits of one row should conflict in git's line merge")

        driven = repository("driven", True)
        attributes = open(os.path.join(driven.folder, ".gitattributes"), "rb").read()
        config = open(os.path.join(driven.folder, ".git", "config"), "rb").read()
        again = run([cli, "git-setup"], driven.folder, environment)
        if "already set up" not in again.stdout or open(os.path.join(driven.folder, ".gitattributes"), "rb").read() != attributes \
                or open(os.path.join(driven.folder, ".git", "config"), "rb").read() != config:
            failures.append(f"git-setup run twice changed something: {again.stdout}")
        merged = driven.branches({(2, 5): 100}, {(30, 5): 101})
        if merged.returncode != 0:
            failures.append(f"the driver should merge edits of different cells of one row:\n{merged.stdout}{merged.stderr}")
        else:
            _, rows = cells_of(driven.terrain())
            expected = [list(row) for row in base]
            expected[5][2], expected[5][30] = 100, 101
            if rows != expected:
                failures.append("the merged terrain should hold both edits and nothing else")

        same = repository("same", True)
        conflicted = same.branches({(7, 9): 100}, {(7, 9): 102})
        told = f"7, 9: {base[9][7]}, 100, 102"
        if conflicted.returncode == 0 or told not in conflicted.stdout:
            failures.append(f"edits of one cell should conflict naming it ({told}):\n{conflicted.stdout}{conflicted.stderr}")
        if "UU data/maison1.map" not in same.git("status", "--short").stdout:
            failures.append("the terrain should be marked conflicted")
        if not os.path.exists(same.terrain() + ".conflicts.png"):
            failures.append("the conflicts' picture should lie beside the terrain")
        if cells_of(same.terrain())[1][9][7] != 100:
            failures.append("a conflicting cell should keep ours")

        # git diff through the textconv: the cell, not its row of 40 numbers.
        shown = repository("diff", True)
        paint(shown.terrain(), {(3, 4): 77})
        diff = shown.git("diff").stdout
        if f"-3 4 {base[4][3]}\n+3 4 77\n" not in diff or diff.count("\n+") != 2:
            failures.append(f"git diff should show the changed cell alone:\n{diff}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
