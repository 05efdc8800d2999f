#!/usr/bin/env python3
"""Runs one end-to-end scenario: a private X server with a window manager, a copy of the
program folder in a temporary folder, the program worked as a user works it, and a
watchdog that ends the scenario in bounded time. A failing scenario keeps a screenshot,
the program's output and the files it wrote under the artifacts folder.

    run.py SCENARIO --program-folder DIR --artifacts DIR [--without PART]... [--expect-failure TEXT]
           [--step-screenshots DIR] [--screen WIDTHxHEIGHT]
    run.py installed-PROGRAM --installed BIN --artifacts DIR

The installed-... scenarios run the programs of an installed suite's bin folder on a
game folder that its tolvek-cli init makes.

Exit codes: 0 passed, 1 failed, 77 skipped (the program is not built)."""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import time
import traceback

# The runner's modules sit beside it; no compiled copies are left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brannicoskaro_scenario import BrannicoskaroScenario  # noqa: E402
from help_windows_scenario import HelpWindowsScenario  # noqa: E402
from installed_scenario import (InstalledBrannicoskaroScenario, InstalledLiteScenario,  # noqa: E402
                                InstalledSuite, InstalledTolvekScenario)
from lite_scenario import LiteScenario  # noqa: E402
from overview_scenario import OverviewScenario  # noqa: E402
from overview_window_scenario import SCENARIOS as OVERVIEW_WINDOW_SCENARIOS  # noqa: E402
from program import ProgramFolder  # noqa: E402
from recovery_scenario import (BrannicoskaroRecoveryScenario, LiteRecoveryScenario,  # noqa: E402
                               TolvekRecoveryScenario)
from scenario import ScenarioFailure  # noqa: E402
from small_screen_scenario import SmallScreenScenario  # noqa: E402
from tile_map_tools_scenario import TileMapToolsScenario  # noqa: E402
from tile_map_palette_scenario import TileMapPaletteScenario  # noqa: E402
from tolvek_scenario import TolvekScenario  # noqa: E402
from tools_scenario import ToolsScenario  # noqa: E402
from two_windows_scenario import TwoWindowsScenario  # noqa: E402
from undo_scenario import UndoScenario  # noqa: E402
from unwritable_scratch_scenario import UnwritableScratchScenario  # noqa: E402
from xsession import SessionError, XSession, missing_tools  # noqa: E402

SCENARIOS = {s.name: s for s in (TolvekScenario, LiteScenario, BrannicoskaroScenario, SmallScreenScenario,
                                      UnwritableScratchScenario, UndoScenario, ToolsScenario, InstalledTolvekScenario,
                                      InstalledLiteScenario, InstalledBrannicoskaroScenario, OverviewScenario,
                                      TolvekRecoveryScenario, LiteRecoveryScenario, BrannicoskaroRecoveryScenario,
                                      TileMapPaletteScenario, TileMapToolsScenario, HelpWindowsScenario,
                                      TwoWindowsScenario)
             + OVERVIEW_WINDOW_SCENARIOS}

SKIPPED = 77
INSTALLED_SCENARIOS = (InstalledTolvekScenario, InstalledLiteScenario, InstalledBrannicoskaroScenario)


class Watchdog(Exception):
    """The scenario ran out of time."""


def on_alarm(signum, frame):
    raise Watchdog("the scenario did not end within its time limit")


def keep_artifacts(artifacts, session, temporary, scenario):
    """Copies what a failure needs into the artifacts folder; returns what it kept."""
    kept = []
    if session.display:
        try:
            session.save_screenshot(os.path.join(artifacts, "screen.png"))
            kept.append(os.path.join(artifacts, "screen.png"))
        except Exception as error:  # the failure is reported all the same
            print(f"no screenshot could be taken: {error}")
    logs = os.path.join(temporary, "logs")
    for name in sorted(os.listdir(logs)):
        if name.endswith(".log"):
            shutil.copy(os.path.join(logs, name), artifacts)
            kept.append(os.path.join(artifacts, name))
    work = os.path.join(temporary, "work")
    if os.listdir(work):
        shutil.copytree(work, os.path.join(artifacts, "work"))
        kept.append(os.path.join(artifacts, "work"))
    if scenario:
        data = scenario.folder.file("data")
        if os.path.isdir(data):
            shutil.copytree(data, os.path.join(artifacts, "program-data"))
            kept.append(os.path.join(artifacts, "program-data"))
    return kept


def run(arguments):
    scenario_class = SCENARIOS[arguments.scenario]
    installed = issubclass(scenario_class, INSTALLED_SCENARIOS)
    if installed != bool(arguments.installed):
        print(f"FAILED: the {arguments.scenario} scenario runs " +
              ("with --installed BIN" if installed else "with --program-folder DIR, not --installed"))
        return 1
    programs = arguments.installed or arguments.program_folder
    for executable in scenario_class.executables:
        if not os.access(os.path.join(programs, executable), os.X_OK):
            print(f"SKIPPED: {executable} is not built in {programs}; the {arguments.scenario} scenario did not run.")
            return SKIPPED
    missing = missing_tools()
    if missing:
        print(f"FAILED: the end-to-end tests need the Debian packages {', '.join(missing)}; "
              "./test installs them.")
        return 1

    label = arguments.scenario + ("-without-" + "-".join(p.replace("/", "_") for p in arguments.without)
                                  if arguments.without else "") + (f"-{arguments.screen}" if arguments.screen else "")
    artifacts = os.path.join(arguments.artifacts, label)
    shutil.rmtree(artifacts, ignore_errors=True)
    temporary = tempfile.mkdtemp(prefix=f"e2e-{label}-")
    os.makedirs(os.path.join(temporary, "logs"))
    os.makedirs(os.path.join(temporary, "work"))
    screen_size = tuple(map(int, arguments.screen.split("x"))) if arguments.screen else scenario_class.screen_size
    session = XSession(os.path.join(temporary, "logs"), screen_size)
    scenario = None
    failure = None
    begun = time.monotonic()
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(scenario_class.time_limit)
    try:
        if installed:
            folder = InstalledSuite(arguments.installed, temporary)
        else:
            folder = ProgramFolder(arguments.program_folder, os.path.join(temporary, "program"), arguments.without)
        session.start()
        where = f"game folder {folder.path}" if installed else f"program folder copied to {folder.path}"
        print(f"X server {session.display}, {where}", flush=True)
        scenario = scenario_class(session, folder, os.path.join(temporary, "work"), os.path.join(temporary, "logs"))
        if arguments.step_screenshots:
            os.makedirs(arguments.step_screenshots, exist_ok=True)
            scenario.step_screenshots = arguments.step_screenshots
        scenario.play()
    except (ScenarioFailure, SessionError, Watchdog) as error:
        step = f" (step: {scenario.current_step})" if scenario and isinstance(error, Watchdog) else ""
        failure = f"{error}{step}"
    except Exception:
        failure = "the runner itself failed:\n" + traceback.format_exc()
    finally:
        signal.alarm(0)
        if failure:
            os.makedirs(artifacts, exist_ok=True)
            try:
                kept = keep_artifacts(artifacts, session, temporary, scenario)
            except Exception as error:
                kept = [f"(keeping them failed: {error})"]
        if scenario:
            scenario.stop_programs()
        session.stop()
        shutil.rmtree(temporary, ignore_errors=True)

    elapsed = time.monotonic() - begun
    if failure:
        print(f"FAILED: {arguments.scenario} after {elapsed:.1f} s: {failure}")
        print("Kept for the failure: " + ", ".join(kept))
        return 1
    print(f"PASSED: {arguments.scenario} in {elapsed:.1f} s")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--program-folder", help="the build's program folder")
    parser.add_argument("--installed", metavar="BIN", help="the bin folder of an installed suite")
    parser.add_argument("--artifacts", required=True, help="where a failing scenario keeps its evidence")
    parser.add_argument("--without", action="append", default=[],
                        help="a part of the program folder to remove from the copy, to see the scenario fail")
    parser.add_argument("--step-screenshots", metavar="DIR", help="keep a screenshot before every step in DIR")
    parser.add_argument("--screen", metavar="WIDTHxHEIGHT", help="the screen's size, instead of the scenario's own")
    parser.add_argument("--expect-failure", metavar="TEXT",
                        help="pass only when the scenario fails with a message containing TEXT")
    arguments = parser.parse_args()
    if not arguments.expect_failure:
        return run(arguments)
    # The runner's own check: the failure must be reported, and clearly.
    import contextlib
    import io

    output = io.StringIO()
    with contextlib.redirect_stdout(output):
        code = run(arguments)
    print(output.getvalue(), end="")
    if code == 1 and arguments.expect_failure in output.getvalue():
        print(f"PASSED: the scenario failed as expected, saying {arguments.expect_failure!r}")
        return 0
    if code == SKIPPED:
        return SKIPPED
    print(f"FAILED: the scenario was expected to fail with a message containing {arguments.expect_failure!r}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
