"""A user of a terrain editor (tolvek or tolvek-lite): the main window "Vardune" with its
tile view, the palette window "Terrain", menus, input boxes and file dialogs, worked
with the mouse and the keyboard and checked on the screen."""

import os

import pictures
from user import User

MAIN_TITLE = "Vardune"
PALETTE_TITLE = "Terrain"
BLACK = "black.bmp"
# A cell shows a picture when it is this close to it, on 0..255; a picture drawn by
# the program gives 0, the nearest other texture of the standard set more than 1.
SHOWS_PICTURE = 1.0


def texture(number):
    return f"p{number}.bmp"


class TerrainEditor(User):
    """One start of the program after another, as the scenario asks."""

    def __init__(self, scenario, layout, application_title):
        super().__init__(scenario, layout.program, application_title)
        self.layout = layout
        self.palette = None
        self._pictures = {}

    # Starting and ending.

    def start(self):
        self.program.start()
        self.main = self.wait_window(MAIN_TITLE, "the main window")
        self.palette = self.wait_window(PALETTE_TITLE, "the palette window")

    def quit(self):
        """Fichier > Quitter, the last item of the first menu."""
        self.program.expected_running = False
        self.menu(0, self.layout.quit_item)
        self.expect_end("Quitter")

    def save_and_open_again(self, file_menu, save, open_, path, expected_bytes, start_view, saved_view):
        """Saves the terrain through the file dialog with the Fichier item `save`, quits,
        starts again and opens the file with the item `open_`; `file_menu` maps the
        items' captions to their places in the menu."""
        scenario = self.scenario
        scenario.step(f"{save} through the file dialog, to a new file")
        self.menu(0, file_menu[save])
        self.answer_file_dialog("Tolvek", path, save)
        scenario.expect_file(path, expected_bytes)

        scenario.step("Quitter")
        self.quit()

        scenario.step(f"start again, {open_} of the saved file")
        self.start()
        self.expect_view(start_view, "the start view after the restart")
        self.menu(0, file_menu[open_])
        self.answer_file_dialog("Tolvek", path, open_)
        self.expect_view(saved_view, "the opened terrain in the view")

    def menu_title(self):
        return self.layout.menu_title(self.client(self.main))

    def outils(self, item):
        """Runs an item of Outils, the last menu, separators not counted: Left from
        Fichier opens it with its first item active (in tolvek, Right would stop at
        A Propos, a menu bar item without a menu)."""
        self.session.click(*self.menu_title())
        self.session.key("Left", *["Down"] * item, "Return")

    # Pictures.

    def picture(self, name):
        """A picture of the texture folder as the build made it: the copy the program
        runs from may have lost it, which is what a scenario must notice."""
        if name not in self._pictures:
            path = os.path.join(self.scenario.folder.source, self.layout.texture_folder, name)
            self._pictures[name] = pictures.read_bmp(path)
        return self._pictures[name]

    def all_pictures(self):
        folder = os.path.join(self.scenario.folder.source, self.layout.texture_folder)
        return sorted(n for n in os.listdir(folder) if n.endswith(".bmp"))

    def describe(self, screen, area):
        """What a screen area shows, in the words of the texture folder."""
        best = min((pictures.difference(screen, area, self.picture(n)), n) for n in self.all_pictures())
        if best[0] <= SHOWS_PICTURE:
            return best[1]
        left, top, width, height = area
        centre = pictures.colour_name(screen.pixel(left + width // 2, top + height // 2))
        return f"no texture picture (nearest {best[1]} at {best[0]:.0f} of 255; colour {centre} at its centre)"

    def missing_in_copy(self, name):
        if os.path.exists(self.scenario.folder.file(self.layout.texture_folder, name)):
            return ""
        return f" (the program folder has no {self.layout.texture_folder}/{name})"

    def expect_view(self, expected, what, timeout=5):
        """Waits until each view cell (column, row) of `expected` shows its picture."""

        def probe():
            screen = self.session.screenshot()
            client = self.client(self.main)
            wrong = []
            for (column, row), name in sorted(expected.items(), key=lambda item: (item[0][1], item[0][0])):
                area = self.layout.view_cell(client, column, row)
                if pictures.difference(screen, area, self.picture(name)) > SHOWS_PICTURE:
                    wrong.append((column, row, name, area))
            if not wrong:
                return True, None
            details = [f"view cell ({c}, {r}) shows {self.describe(screen, area)} instead of {name}"
                       f"{self.missing_in_copy(name)}" for c, r, name, area in wrong[:3]]
            more = f" and {len(wrong) - 3} more cells are wrong" if len(wrong) > 3 else ""
            return False, "; ".join(details) + more

        self.scenario.wait_for(what, probe, timeout)

    def expect_palette(self, expected, what, window=None, timeout=5):
        """Waits until each palette cell of `expected` (index: picture) shows its picture;
        or each cell of another grid of texture cells."""

        def probe():
            screen = self.session.screenshot()
            client = self.client(window or self.palette)
            for index, name in expected.items():
                left, top, width, height = self.layout.palette_cell(client, index)
                area = (left + 1, top + 1, width - 2, height - 2)
                if pictures.difference(screen, area, self.picture(name)) > SHOWS_PICTURE:
                    return False, (f"palette cell {index} shows {self.describe(screen, area)} instead of {name}"
                                   f"{self.missing_in_copy(name)}")
            return True, None

        self.scenario.wait_for(what, probe, timeout)

    def expect_framed(self, window, framed, unframed, what):
        """Waits until the cells `framed` of a grid of texture cells (the palette or the
        collision editor) carry the black frame of a selected cell, and the cells
        `unframed` do not."""

        def probe():
            screen = self.session.screenshot()
            client = self.client(window)
            for index in framed:
                if not is_framed(screen, self.layout.palette_cell(client, index)):
                    return False, f"cell {index} has no frame"
            for index in unframed:
                if is_framed(screen, self.layout.palette_cell(client, index)):
                    return False, f"cell {index} is framed"
            return True, None

        self.scenario.wait_for(what, probe)

    # The hands.

    def click_palette(self, index, window=None):
        """A click on a cell of the palette, or of another grid of texture cells."""
        left, top, width, height = self.layout.palette_cell(self.client(window or self.palette), index)
        self.session.click(left + width // 2, top + height // 2)

    def click_view(self, column, row, button=1):
        self.session.click(*self.view_centre(column, row), button)

    def view_centre(self, column, row):
        left, top, width, height = self.layout.view_cell(self.client(self.main), column, row)
        return (left + width // 2, top + height // 2)

    def ctrl_click_palette(self, index):
        """A Ctrl+click on a palette cell: its texture into the random set, or out of it."""
        left, top, width, height = self.layout.palette_cell(self.client(self.palette), index)
        self.session.xdotool("mousemove", left + width // 2, top + height // 2, "keydown", "ctrl", "click", 1,
                             "keyup", "ctrl")

    def expect_picks(self, cells, numbers, what):
        """Waits until each view cell of `cells` shows one of the textures `numbers` and
        each of them shows somewhere; returns the texture each cell shows."""

        def probe():
            screen = self.session.screenshot()
            client = self.client(self.main)
            picks = {}
            for cell in cells:
                area = self.layout.view_cell(client, *cell)
                distances = {n: pictures.difference(screen, area, self.picture(texture(n))) for n in numbers}
                number = min(distances, key=distances.get)
                if distances[number] > SHOWS_PICTURE:
                    return False, f"view cell {cell} shows {self.describe(screen, area)}, none of {numbers}"
                picks[cell] = number
            unused = [n for n in numbers if n not in picks.values()]
            if unused:
                return False, f"no cell shows texture {unused[0]}"
            return True, picks

        return self.scenario.wait_for(what, probe)


def is_framed(screen, area):
    """Whether the four edges of a cell's area are black: the frame of a selected cell."""
    left, top, width, height = area
    right, bottom = left + width - 1, top + height - 1
    edge = [(x, y) for x in range(left, right + 1) for y in (top, bottom)]
    edge += [(x, y) for y in range(top, bottom + 1) for x in (left, right)]
    return pictures.is_line_of(screen, edge, (0, 0, 0))


def view_of(rows):
    """The pictures of the view cells over a terrain of the given rows of texture
    numbers, with one more column and row of black cells beyond it."""
    width, height = len(rows[0]), len(rows)
    expected = {}
    for r in range(height + 1):
        for c in range(width + 1):
            expected[(c, r)] = texture(rows[r][c]) if r < height and c < width else BLACK
    return expected
