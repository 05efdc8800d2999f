"""A private X server with a window manager, and the user's hands on it: the mouse and
keyboard through xdotool, the eyes through screenshots taken with ImageMagick."""

import contextlib
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import time

import pictures

TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xdotool": "xdotool", "import": "imagemagick"}


class SessionError(Exception):
    """The X server or one of its tools did not do what was asked."""


def missing_tools():
    """The Debian packages whose tools are not installed."""
    return sorted({package for tool, package in TOOLS.items() if shutil.which(tool) is None})


class _Xlib:
    """Window positions straight from the X server: xdotool's own geometry adds the
    window manager's frame offset once too often."""

    def __init__(self, display_name):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XGetSelectionOwner.restype = ctypes.c_ulong
        self.lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        uint = ctypes.POINTER(ctypes.c_uint)
        integer = ctypes.POINTER(ctypes.c_int)
        window = ctypes.POINTER(ctypes.c_ulong)
        self.lib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, window, integer, integer, uint, uint, uint, uint]
        self.lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, window, window,
                                        ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), uint]
        self.lib.XFree.argtypes = [ctypes.c_void_p]
        self.lib.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, integer, integer, window]
        # A window that vanished between the search and the question must not end the
        # runner: Xlib's default error handler exits the process.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._errors = 0

        def ignore(display, event):
            self._errors += 1
            return 0

        self._handler = handler_type(ignore)
        self.lib.XSetErrorHandler.argtypes = [handler_type]
        self.lib.XSetErrorHandler(self._handler)
        self.display = self.lib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise SessionError(f"cannot connect to the X server {display_name}")
        self.root = self.lib.XDefaultRootWindow(self.display)

    def close(self):
        if self.display:
            self.lib.XCloseDisplay(self.display)
            self.display = None

    def has_window_manager(self):
        atom = self.lib.XInternAtom(self.display, b"WM_S0", 0)
        return self.lib.XGetSelectionOwner(self.display, atom) != 0

    def client_rect(self, window):
        """(left, top, width, height) of the window's inside on the screen, or None."""
        self._errors = 0
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        child = ctypes.c_ulong()
        ok = self.lib.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                   ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
        if ok:
            ok = self.lib.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(x),
                                                ctypes.byref(y), ctypes.byref(child))
        self.lib.XSync(self.display, 0)
        if not ok or self._errors:
            return None
        return (x.value, y.value, width.value, height.value)


    def _tree(self, window):
        """The window's parent and its children from the bottom of the stack up, or None."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)) or self._errors:
            return None
        stacked = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        return parent.value, stacked

    def frame_window(self, window):
        """The window that the window manager framed the window in, a child of the root
        window; or None."""
        self._errors = 0
        while True:
            tree = self._tree(window)
            if tree is None:
                return None
            if tree[0] in (0, self.root):
                return window
            window = tree[0]

    def frame_rect(self, window):
        """(left, top, width, height) of the window with the frame the window manager
        put around it, or None."""
        frame = self.frame_window(window)
        return None if frame is None else self.client_rect(frame)

    def stacking(self):
        """The root window's children from the bottom of the stack up."""
        self._errors = 0
        tree = self._tree(self.root)
        return [] if tree is None else tree[1]


class XSession:
    """Xvfb on a display it picks itself and openbox on it, until `stop`."""

    def __init__(self, log_folder, screen_size):
        self.log_folder = log_folder
        self.screen_size = screen_size
        # The programs' private runtime folder, which Qt wants readable by its owner only.
        self.runtime_folder = os.path.join(log_folder, "runtime")
        os.makedirs(self.runtime_folder, mode=0o700, exist_ok=True)
        # The programs' settings start empty in each session and stay out of the user's own.
        self.settings_folder = os.path.join(log_folder, "settings")
        shutil.rmtree(self.settings_folder, ignore_errors=True)
        os.makedirs(self.settings_folder)
        # Their state (the journals of unsaved edits) too, kept across the starts of one session.
        self.state_folder = os.path.join(log_folder, "state")
        shutil.rmtree(self.state_folder, ignore_errors=True)
        os.makedirs(self.state_folder)
        self.display = None
        self._server = None
        self._manager = None
        self._xlib = None

    def start(self, timeout=15):
        deadline = time.monotonic() + timeout
        read_end, write_end = os.pipe()
        width, height = self.screen_size
        with open(os.path.join(self.log_folder, "xvfb.log"), "wb") as log:
            # -displayfd: the server takes the first free display and says which.
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                 "-noreset"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(write_end,), start_new_session=True)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                raise SessionError(f"Xvfb did not start (see {self.log_folder}/xvfb.log)")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self._xlib = _Xlib(self.display)
        with open(os.path.join(self.log_folder, "openbox.log"), "wb") as log:
            self._manager = subprocess.Popen(["openbox"], env=self.environment(), stdin=subprocess.DEVNULL,
                                             stdout=log, stderr=log, start_new_session=True)
        while not self._xlib.has_window_manager():
            if time.monotonic() > deadline or self._manager.poll() is not None:
                raise SessionError(f"openbox did not start on {self.display} (see {self.log_folder}/openbox.log)")
            time.sleep(0.05)

    def stop(self):
        if self._xlib:
            self._xlib.close()
            self._xlib = None
        for process in (self._manager, self._server):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=3)
        self._manager = self._server = None

    @contextlib.contextmanager
    def window_manager_stalled(self, seconds):
        """The window manager does nothing for `seconds`, as a busy one does: the windows
        shown meanwhile are framed only afterwards."""
        os.kill(self._manager.pid, signal.SIGSTOP)
        try:
            yield
            time.sleep(seconds)
        finally:
            os.kill(self._manager.pid, signal.SIGCONT)

    def environment(self):
        """The environment of a program shown on this display, through Qt's X11 platform."""
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY",)}
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_RUNTIME_DIR"] = self.runtime_folder
        env["XDG_CONFIG_HOME"] = self.settings_folder
        env["XDG_DATA_HOME"] = self.state_folder
        return env

    def _run(self, command, timeout=10):
        try:
            result = subprocess.run(command, env=self.environment(), capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise SessionError(f"{' '.join(command)} did not finish within {timeout} s")
        if result.returncode != 0 and command[0] != "xdotool":
            raise SessionError(f"{' '.join(command)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    def xdotool(self, *arguments):
        return self._run(["xdotool", *[str(a) for a in arguments]]).decode()

    # The eyes.

    def screenshot(self):
        return pictures.read_ppm(self._run(["import", "-window", "root", "-depth", "8", "ppm:-"]))

    def save_screenshot(self, path):
        self._run(["import", "-window", "root", path])

    def windows(self, title):
        """The visible windows whose title is exactly `title`."""
        found = self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(title) + "$").split()
        return [int(w) for w in found]

    def window_title(self, window):
        return self.xdotool("getwindowname", window).strip()

    def client_rect(self, window):
        return self._xlib.client_rect(window)

    def frame_rect(self, window):
        return self._xlib.frame_rect(window)

    def topmost(self, windows):
        """Which of the windows the window manager shows over the others, or None."""
        stack = self._xlib.stacking()
        stacked = [(stack.index(frame), w) for w in windows if (frame := self._xlib.frame_window(w)) in stack]
        return max(stacked)[1] if stacked else None

    def active_window(self):
        found = self.xdotool("getactivewindow").split()
        return int(found[0]) if found else None

    # The hands.

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def drag(self, start, end, steps=10):
        """Holds the left button down from `start` to `end`, moving in steps as a hand does."""
        (x1, y1), (x2, y2) = start, end
        self.xdotool("mousemove", x1, y1, "mousedown", 1)
        for i in range(1, steps + 1):
            time.sleep(0.02)
            self.xdotool("mousemove", x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)
        self.xdotool("mouseup", 1)

    def key(self, *keys):
        self.xdotool("key", "--delay", 20, *keys)

    def type(self, text):
        """Types the text; a line end is the Return key."""
        for number, line in enumerate(text.split("\n")):
            if number:
                self.key("Return")
            if line:
                self.xdotool("type", "--delay", 10, line)
