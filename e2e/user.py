"""A user at the screen of one program: its windows found by their titles, its menus,
input boxes and file dialogs worked with the mouse and the keyboard."""


class User:
    """The program's windows as the user sees them; `main` is its main window."""

    def __init__(self, scenario, executable, application_title):
        self.scenario = scenario
        self.session = scenario.session
        self.executable = executable
        # The title of input and message boxes without a title of their own.
        self.application_title = application_title
        self.program = scenario.program(executable)
        self.main = None

    def menu_title(self):
        """A point on the title of the main window's first menu."""
        raise NotImplementedError

    def expect_end(self, command):
        """Waits for the program to end after `command`, with exit code 0."""
        self.program.expected_running = False
        # A save just before may still wait for the disk to sync, on a machine busy writing.
        code = self.program.wait_exit(30)
        if code is None:
            self.scenario.fail(f"{self.executable} still runs 30 s after {command}; windows on the screen: "
                               f"{self.scenario.visible_windows()}")
        if code != 0:
            self.scenario.fail(f"{self.executable} ended with exit code {code} after {command}; its output: "
                               f"{self.program.log_path}")

    # Windows.

    def wait_window(self, title, what, known=(), timeout=10):
        """Waits for a visible window of the title that is none of `known`."""

        def probe():
            found = [w for w in self.session.windows(title) if w not in known]
            if not found:
                return False, f"no window {title!r}"
            if self.session.client_rect(found[0]) is None:
                return False, f"the window {title!r} has no place yet"
            return True, found[0]

        window = self.scenario.wait_for(f"{what} ({title!r})", probe, timeout)
        return window

    def wait_active(self, window, what):
        """Waits until the window manager has given the window the focus, so that keys go to it."""
        self.scenario.wait_for(f"{what} to have the focus",
                               lambda: (self.session.active_window() == window, "another window has the focus"))

    def activate_main(self):
        """Gives the main window the focus, and raises it over the program's other
        windows, with a click on its menu bar's free end."""
        left, top, width, _ = self.client(self.main)
        self.session.click(left + width - 20, top + 8)
        self.wait_active(self.main, "the main window")

    def wait_closed(self, window, what, timeout=10):
        self.scenario.wait_for(f"{what} to close", lambda: (not self._visible(window), "it is still open"), timeout)

    def _visible(self, window):
        return window in [int(w) for w in self.session.xdotool("search", "--onlyvisible", "--name", ".").split()]

    def client(self, window):
        rect = self.session.client_rect(window)
        if rect is None:
            self.scenario.fail("a window of the program vanished; windows on the screen: "
                               f"{self.scenario.visible_windows()}")
        return rect

    def menu(self, menu_index, item_index):
        """Opens a menu of the main window and runs one of its items, separators not
        counted: a click opens the first menu with no item active; each Right opens
        the next menu with its first item active."""
        x, y = self.menu_title()
        self.session.click(x, y)
        if menu_index == 0:
            keys = ["Down"] * (item_index + 1)
        else:
            keys = ["Right"] * menu_index + ["Down"] * item_index
        self.session.key(*keys, "Return")

    def answer_input_box(self, answer, what):
        box = self.wait_window(self.application_title, f"the input box {what!r}")
        self.wait_active(box, f"the input box {what!r}")
        self.session.type(answer)
        self.session.key("Return")
        self.wait_closed(box, f"the input box {what!r}")

    def answer_file_dialog(self, title, path, what, known=()):
        """Types the full path into the dialog's file name field, which has the focus."""
        dialog = self.wait_window(title, f"the file dialog of {what}", known)
        self.wait_active(dialog, f"the file dialog of {what}")
        self.session.type(path)
        self.session.key("Return")
        self.wait_closed(dialog, f"the file dialog of {what}")

