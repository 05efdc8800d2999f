"""What every scenario has: its steps with their times, waits that poll until the screen
or the disk shows what a user expects, and failures that say what was seen instead."""

import os
import time

from program import Program


class ScenarioFailure(Exception):
    """The program did not do what a user expects."""


class Scenario:
    """One user's session with a program, from start to quit. Subclasses name the
    program they need and play the steps."""

    name = ""
    executables = ()
    # The screen's width and height in pixels.
    screen_size = (1920, 1200)
    # The scenario ends within this many seconds, its processes killed.
    time_limit = 60

    def __init__(self, session, folder, work, log_folder):
        self.session = session
        self.folder = folder
        # A folder of the user's own, outside the program folder.
        self.work = work
        self.log_folder = log_folder
        self.programs = []
        self.begun = time.monotonic()
        self.current_step = "start"
        # A folder for a screenshot at the start of every step, when asked for.
        self.step_screenshots = None
        self.steps = 0

    def play(self):
        raise NotImplementedError

    def program(self, executable):
        program = Program(self.folder, executable, self.session, self.log_folder)
        self.programs.append(program)
        return program

    def stop_programs(self):
        for program in self.programs:
            program.kill()

    def step(self, text):
        if self.step_screenshots and self.steps:
            self.session.save_screenshot(os.path.join(self.step_screenshots, f"before-step-{self.steps + 1}.png"))
        self.steps += 1
        self.current_step = text
        print(f"[{time.monotonic() - self.begun:5.1f} s] {text}", flush=True)

    def fail(self, message):
        raise ScenarioFailure(f"{self.current_step}: {message}")

    def whole(self, window, name, screen):
        """A probe: whether the window's frame lies whole inside `screen` (left, top,
        right, bottom)."""
        frame = self.session.frame_rect(window)
        if frame is None:
            return False, f"{name!r} has no frame"
        left, top, width, height = frame
        if left < screen[0] or top < screen[1] or left + width > screen[2] or top + height > screen[3]:
            return False, f"the frame {frame} of {name!r} is not whole on the screen {screen[2:]}"
        return True, None

    def visible_windows(self):
        try:
            found = self.session.xdotool("search", "--onlyvisible", "--name", ".").split()
            titles = [self.session.window_title(int(w)) for w in found]
        except Exception as error:  # the list only adds to a message
            return f"(the windows could not be listed: {error})"
        return ", ".join(repr(t) for t in titles if t) or "none"

    def wait_for(self, what, probe, timeout=10, interval=0.1):
        """Polls `probe` until its first result is true and returns its second. A probe
        returns (done, value or the reason it is not done yet)."""
        end = time.monotonic() + timeout
        while True:
            for program in self.programs:
                if program.process is not None and not program.running() and program.expected_running:
                    self.fail(f"{program.executable} ended with exit code {program.exit_code()} while waiting "
                              f"for {what}; its output: {program.log_path}")
            done, value = probe()
            if done:
                return value
            if time.monotonic() > end:
                self.fail(f"waited {timeout} s for {what}, but {value}. Windows on the screen: "
                          f"{self.visible_windows()}")
            time.sleep(interval)

    def expect_file(self, path, expected, timeout=5):
        """Waits until the file holds exactly the bytes `expected`."""
        shown = os.path.relpath(path, os.path.dirname(self.folder.path))

        def probe():
            if not os.path.exists(path):
                return False, f"{shown} does not exist"
            with open(path, "rb") as file:
                actual = file.read()
            if actual == expected:
                return True, actual
            return False, f"{shown} holds {describe_bytes(actual, expected)}"

        self.wait_for(f"the file {shown} with its {len(expected)} expected bytes", probe, timeout)


def describe_bytes(actual, expected):
    """The first difference between two byte strings, for a failure message."""
    at = next((i for i, (a, e) in enumerate(zip(actual, expected)) if a != e), min(len(actual), len(expected)))
    return (f"{len(actual)} bytes where {len(expected)} were expected, first difference at byte {at}: "
            f"{actual[max(0, at - 8):at + 12]!r} instead of {expected[max(0, at - 8):at + 12]!r}")
