"""tolvek's Aperçu over a whole-grid terrain, worked as a user does: Ouvrir Terrain of a
1001 × 1001 terrain, F4 opens the overview; a click at its lower right moves the view
there (the caption names cells near (1000, 1000) and the tile view shows their
pictures); a painted cell takes its texture's mean colour in the overview."""

import os

import gamefiles
from editor import TerrainEditor, texture
from layout import TOLVEK
from scenario import Scenario

SIDE = 1001
PLAIN, CORNER, DIAGONAL, PAINTED = 3, 40, 97, 17
FILE_MENU = {"Ouvrir Terrain": 3}
OVERVIEW_TITLE = "Aperçu"
# The overview's client, wide enough for a pixel a cell.
OVERVIEW_SIZE = 1010
# The view cell painted, inside the view's outline in the overview.
PAINT_CELL = (5, 5)
COLUMNS, ROWS = 18, 13


def number_at(x, y):
    """The terrain: one texture, another near the lower right corner, a third on the diagonal."""
    if x == y:
        return DIAGONAL
    return CORNER if x >= 900 and y >= 900 else PLAIN


def mean_colour(picture):
    """The mean of a picture's red, green and blue, rounded as the overview does."""
    count = picture.width * picture.height
    sums = [0, 0, 0]
    for y in range(picture.height):
        for x in range(picture.width):
            for channel, value in enumerate(picture.pixel(x, y)):
                sums[channel] += value
    return tuple((total + count // 2) // count for total in sums)


class OverviewScenario(Scenario):
    name = "tolvek-overview"
    executables = ("tolvek",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        session = self.session
        path = os.path.join(self.work, "whole.map")
        with open(path, "wb") as file:
            file.write(gamefiles.terrain_file([[number_at(x, y) for x in range(SIDE)] for y in range(SIDE)]))
        corner_colour = mean_colour(editor.picture(texture(CORNER)))
        painted_colour = mean_colour(editor.picture(texture(PAINTED)))
        if corner_colour == painted_colour:
            self.fail(f"p{CORNER}.bmp and p{PAINTED}.bmp have the same mean colour: choose others")

        self.step("start tolvek, Ouvrir Terrain of a 1001 × 1001 terrain")
        editor.start()
        editor.menu(0, FILE_MENU["Ouvrir Terrain"])
        editor.answer_file_dialog("Tolvek", path, "Ouvrir Terrain")
        editor.expect_view({(c, r): texture(number_at(c, r)) for c in range(3) for r in range(3)}, "the terrain's top-left cells")

        self.step("F4: the overview window, made wide enough for a pixel a cell")
        editor.wait_active(editor.main, "the main window")
        session.key("F4")
        overview = editor.wait_window(OVERVIEW_TITLE, "the overview window", known=(editor.main, editor.palette))
        # The three windows side by side, none covering another.
        session.xdotool("windowmove", editor.main, 0, 0)
        session.xdotool("windowmove", editor.palette, 0, 640)
        session.xdotool("windowmove", overview, 700, 0)
        session.xdotool("windowsize", overview, OVERVIEW_SIZE, OVERVIEW_SIZE)
        self.wait_for("the overview at its new size",
                      lambda: (editor.client(overview)[2] >= SIDE and editor.client(overview)[3] >= SIDE,
                               f"its client is {editor.client(overview)}"))
        self.expect_overview_pixel(editor, overview, 950, 960, corner_colour, f"cell (950, 960) in p{CORNER}.bmp's colour")

        self.step("a click at the overview's lower right: the view goes there")
        left, top, width, height = editor.client(overview)
        session.click(left + width - 3, top + height - 3)
        columns, rows = COLUMNS, ROWS
        first_column, first_row = SIDE - columns, SIDE - rows
        expected = {(c, r): texture(number_at(first_column + c, first_row + r)) for c in range(columns) for r in range(rows)}
        editor.expect_view(expected, "the pictures of the terrain's last columns and rows")
        cell_left, cell_top, cell_width, cell_height = TOLVEK.view_cell(editor.client(editor.main), columns - 1, rows - 1)
        session.move(cell_left + cell_width // 2, cell_top + cell_height // 2)
        self.wait_for("the caption to name cell (1000, 1000)",
                      lambda: (session.window_title(editor.main).split()[-2:] == ["1000", "1000"],
                               f"the caption is {session.window_title(editor.main)!r}"))

        column, row = PAINT_CELL
        x, y = first_column + column, first_row + row
        self.step(f"paint view cell {PAINT_CELL}, terrain cell ({x}, {y}), with {PAINTED}")
        self.expect_overview_pixel(editor, overview, x, y, corner_colour, f"cell ({x}, {y}) in p{CORNER}.bmp's colour before")
        editor.click_palette(PAINTED)
        editor.expect_framed(editor.palette, [PAINTED], [0], f"the palette to frame cell {PAINTED}")
        editor.click_view(column, row)
        editor.expect_view({PAINT_CELL: texture(PAINTED)}, f"view cell {PAINT_CELL} painted")
        self.expect_overview_pixel(editor, overview, x, y, painted_colour, f"cell ({x}, {y}) in p{PAINTED}.bmp's colour")

    def expect_overview_pixel(self, editor, overview, x, y, colour, what):
        """Waits until the centre of terrain cell (x, y) in the overview shows `colour`: the
        terrain is scaled to fit the client and centred in it."""

        def probe():
            left, top, width, height = editor.client(overview)
            scale = min(width / SIDE, height / SIDE)
            canvas = int((SIDE - 1) * scale) + 1 if scale < 1 else int(SIDE * scale)
            at = (left + (width - canvas) // 2 + int((x + 0.5) * scale), top + (height - canvas) // 2 + int((y + 0.5) * scale))
            shown = self.session.screenshot().pixel(*at)
            return shown == colour, f"the pixel at {at} is {shown}, not {colour}"

        self.wait_for(what, probe)
