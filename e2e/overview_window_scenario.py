"""Aperçu in a fresh start of tolvek and of tolvek-lite, on a 1280 × 1024 and a
1920 × 1200 screen: Ouvrir of a 1001 × 1001 terrain, F4 opens the overview whole on the
screen, covering neither the main window nor the palette; palette cells of the first
ten columns and beyond (texture 100 in tolvek) each clicked, framed and painted with;
the overview shows the whole terrain in its textures' colours, and a click in it
centres the view on the cell under the pointer."""

import os

import gamefiles
import pictures
from editor import SHOWS_PICTURE, TerrainEditor, texture
from layout import TOLVEK, TOLVEK_LITE
from overview_scenario import mean_colour
from scenario import Scenario

SIDE = 1001
# The terrain is 11 × 11 blocks of 91 × 91 cells, each of one texture.
BLOCK = 91
OVERVIEW_TITLE = "Aperçu"
# Blocks probed in the overview: its four corners and its middle.
PROBED_BLOCKS = ((0, 10), (10, 0), (10, 10), (5, 5), (2, 7))
# The cell clicked in the overview: a corner of four blocks, so that the view shows
# where it is centred.
CLICKED = (8 * BLOCK, 4 * BLOCK)


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class OverviewWindowScenario(Scenario):
    """One program on one screen; the subclasses below name them."""

    layout = TOLVEK
    application_title = "Tolvek Editor"
    open_item = 3
    open_caption = "Ouvrir Terrain"
    textures = 176
    columns, rows = 18, 13
    palette_sample = tuple(range(10)) + (100, 15, 175)

    def number_at(self, x, y):
        return (x // BLOCK + 11 * (y // BLOCK) + 1) % self.textures

    def play(self):
        session = self.session
        editor = TerrainEditor(self, self.layout, self.application_title)
        screen = (0, 0) + self.screen_size
        path = os.path.join(self.work, "whole.map")
        with open(path, "wb") as file:
            file.write(gamefiles.terrain_file([[self.number_at(x, y) for x in range(SIDE)] for y in range(SIDE)]))

        self.step(f"start {self.layout.program} on a {screen[2]} × {screen[3]} screen, {self.open_caption} of a "
                  "1001 × 1001 terrain")
        editor.start()
        editor.menu(0, self.open_item)
        editor.answer_file_dialog("Tolvek", path, self.open_caption)
        editor.expect_view({(c, r): texture(self.number_at(c, r)) for c in range(3) for r in range(3)},
                           "the terrain's top-left cells")

        self.step("F4: the overview opens whole on the screen, over neither the main window nor the palette")
        editor.wait_active(editor.main, "the main window")
        session.key("F4")
        overview = editor.wait_window(OVERVIEW_TITLE, "the overview window", known=(editor.main, editor.palette))

        def clear():
            frame = session.frame_rect(overview)
            others = {"the main window": session.frame_rect(editor.main), "the palette": session.frame_rect(editor.palette)}
            if frame is None or None in others.values():
                return False, "a window has no frame yet"
            if not (frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= screen[2] and frame[1] + frame[3] <= screen[3]):
                return False, f"its frame {frame} is not whole on the screen"
            covered = [name for name, other in others.items() if overlap(frame, other)]
            if covered:
                return False, f"its frame {frame} covers {', '.join(covered)} ({others})"
            return True, None

        self.wait_for("the overview placed clear of the other windows", clear)

        self.step(f"click palette cells {', '.join(map(str, self.palette_sample))}, painting a view cell with each")
        previous = 0
        for i, index in enumerate(self.palette_sample):
            editor.click_palette(index)
            editor.expect_framed(editor.palette, [index], [previous] if previous != index else [],
                                 f"the palette to frame cell {index}")
            cell = (i % self.columns, i // self.columns)
            editor.click_view(*cell)
            editor.expect_view({cell: texture(index)}, f"view cell {cell} painted with {index}")
            previous = index

        self.step("the overview shows the whole terrain, each block in its texture's colour")
        for block in PROBED_BLOCKS:
            number = self.number_at(block[0] * BLOCK, block[1] * BLOCK)
            colour = mean_colour(editor.picture(texture(number)))
            self.expect_overview_pixel(editor, overview, block[0] * BLOCK + BLOCK // 2, block[1] * BLOCK + BLOCK // 2,
                                       colour, f"block {block} in p{number}.bmp's colour")

        self.step(f"a click in the overview on cell {CLICKED}: the view is centred there")
        session.click(*self.overview_point(editor, overview, *CLICKED))
        # Below one pixel a cell the view is centred on the middle of the pixel's cells.
        reach = -(-SIDE // min(editor.client(overview)[2:]))
        self.wait_for(f"the view centred within {reach} cells of {CLICKED}", lambda: self.centred_near(editor, reach))

    def centred_near(self, editor, reach):
        """Whether the view shows the terrain centred on a cell within `reach` of CLICKED:
        each view cell's picture told among those of the blocks around it."""
        screen = self.session.screenshot()
        client = editor.client(editor.main)
        near = {self.number_at(CLICKED[0] + dx, CLICKED[1] + dy) for dx in (-BLOCK, 0) for dy in (-BLOCK, 0)}
        shown = {}
        for c in range(self.columns):
            for r in range(self.rows):
                area = self.layout.view_cell(client, c, r)
                shown[(c, r)] = next((n for n in near if pictures.difference(screen, area, editor.picture(texture(n)))
                                      <= SHOWS_PICTURE), None)
        for dx in range(-reach, reach + 1):
            for dy in range(-reach, reach + 1):
                left, top = CLICKED[0] + dx - self.columns // 2, CLICKED[1] + dy - self.rows // 2
                if all(shown[(c, r)] == self.number_at(left + c, top + r) for c, r in shown):
                    return True, None
        return False, f"the view shows the textures {shown}"

    def overview_point(self, editor, overview, x, y):
        """The screen point of terrain cell (x, y) in the overview: the whole terrain scaled
        to fit the client, centred in it."""
        left, top, width, height = editor.client(overview)
        scale = min(width / SIDE, height / SIDE)
        canvas = int((SIDE - 1) * scale) + 1 if scale < 1 else int(SIDE * scale)
        return (left + (width - canvas) // 2 + int((x + 0.5) * scale), top + (height - canvas) // 2 + int((y + 0.5) * scale))

    def expect_overview_pixel(self, editor, overview, x, y, colour, what):
        def probe():
            at = self.overview_point(editor, overview, x, y)
            shown = self.session.screenshot().pixel(*at)
            return shown == colour, f"the pixel at {at} is {shown}, not {colour}"

        self.wait_for(what, probe)


class LiteOverviewWindowScenario(OverviewWindowScenario):
    layout = TOLVEK_LITE
    application_title = "Quillon"
    open_item = 1
    open_caption = "Ouvrir"
    textures = 80
    columns, rows = 12, 10
    palette_sample = tuple(range(10)) + (15, 45, 79)


def on_screen(base, program, size):
    return type(f"{base.__name__}{size[0]}", (base,), {"name": f"{program}-overview-window-{size[0]}", "screen_size": size,
                                                      "executables": (program,)})


SCENARIOS = tuple(on_screen(base, program, size)
                  for base, program in ((OverviewWindowScenario, "tolvek"), (LiteOverviewWindowScenario, "tolvek-lite"))
                  for size in ((1280, 1024), (1920, 1200)))
