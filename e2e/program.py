"""The program under test: a copy of the build's program folder in a temporary folder,
so that nothing a scenario writes touches the build, and the program started from it
with its output kept in a log file of each start."""

import os
import shutil
import subprocess
import time


class ProgramFolder:
    """A copy of the program folder, optionally without some of its parts."""

    def __init__(self, source, destination, without=()):
        self.source = source
        self.path = destination
        shutil.copytree(source, destination, symlinks=False)
        for part in without:
            target = os.path.join(destination, part)
            if os.path.isdir(target):
                shutil.rmtree(target)
            elif os.path.exists(target):
                os.remove(target)

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def program(self, executable):
        return self.file(executable)

    # The programs run in their own folder, with the session's environment.
    def working_folder(self):
        return self.path

    def environment(self, session_environment):
        return session_environment


class Program:
    """One program of the folder, started as many times as a scenario needs."""

    def __init__(self, folder, executable, session, log_folder):
        self.folder = folder
        self.executable = executable
        self.session = session
        self.log_folder = log_folder
        self.starts = 0
        self.process = None
        self.log_path = None
        # False once the scenario asked the program to end.
        self.expected_running = False
        # What the next start gives the program after its name.
        self.arguments = []

    def start(self):
        self.starts += 1
        self.expected_running = True
        self.log_path = os.path.join(self.log_folder, f"{self.executable}-{self.starts}.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.folder.program(self.executable), *self.arguments],
                                            cwd=self.folder.working_folder(),
                                            env=self.folder.environment(self.session.environment()),
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def exit_code(self):
        return None if self.process is None else self.process.poll()

    def wait_exit(self, timeout):
        """The exit code, or None when the program still runs after `timeout` s."""
        end = time.monotonic() + timeout
        while self.running() and time.monotonic() < end:
            time.sleep(0.05)
        return self.exit_code()

    def output(self):
        if not self.log_path or not os.path.exists(self.log_path):
            return ""
        with open(self.log_path, "rb") as log:
            return log.read().decode(errors="replace")

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait(timeout=5)
