#!/usr/bin/env python3
"""Makes the guide's screenshots from the real windows: each program of the program
folder started in a private X server, worked a little as a user does (a project
opened, cells painted, a rectangle selected, each tool used), and each picture cropped
to the windows it shows. A picture of painted cells is taken only once they show their textures.
docs/screenshots holds the guide's pictures, made by

    e2e/screenshots.py --program-folder build/bin --output docs/screenshots

Exit codes: 0 made, 1 failed, 77 skipped (a program is not built)."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brannicoskaro_scenario import TileMapEditor  # noqa: E402
from editor import TerrainEditor, texture  # noqa: E402
from layout import TOLVEK, TOLVEK_LITE, text_panel_point  # noqa: E402
from program import ProgramFolder  # noqa: E402
from scenario import Scenario, ScenarioFailure  # noqa: E402
from xsession import SessionError, XSession, missing_tools  # noqa: E402

SKIPPED = 77
TIME_LIMIT = 120
PROGRAMS = ("tolvek", "tolvek-lite", "brannicoskaro")
# The sample project, whose terrain is 40 × 60 cells.
SAMPLE_PROJECT = "maison1"
# Cells painted before each picture, so that it shows an edit: (column, row): texture.
TOLVEK_PAINT = {(4, 4): 17, (5, 4): 17, (6, 4): 17, (7, 4): 100, (8, 4): 100}
LITE_PAINT = {(0, 0): 17, (1, 0): 34, (0, 1): 34, (1, 1): 17}
MAP_PAINT = {(1, 1): (1, 1), (2, 1): (1, 1), (3, 1): (1, 1), (1, 2): (4, 6), (2, 2): (4, 6), (3, 2): (4, 6)}
# brannicoskaro's tools: the brush's blocks and drag, the bucket's block, the random set,
# and the items of the menu Tools, separators not counted.
BRUSH_BLOCK, BUCKET_BLOCK = (2, 4), (1, 4)
BRUSH_DRAG = [(6, 6), (8, 6)]
RANDOM_BLOCKS = [(0, 0), (3, 0), (14, 5)]
TILE_MAP_TOOLS_MENU = 4
TILE_MAP_TOOLS = {"Brush": 0, "Stamp": 1, "Bucket Fill": 2, "Picker": 3, "Random": 4}
# tolvek's tools over the sample project: sand poured on the plain grass (texture 0)
# joined to the clicked cell; the house at columns 5..7, rows 9..12 copied and laid
# twice beside it; a rectangle of flowers and tall grass; a house cell picked. The
# items of the menu Outils, separators not counted.
BUCKET_TEXTURE, BUCKET_CELL = 12, (13, 6)
HOUSE, HOUSE_CORNER = ((5, 9), (7, 12)), 21
HOUSE_DRAG = [(9, 9), (12, 9)]
RANDOM_TEXTURES = (3, 5, 6)
RANDOM_RECTANGLE = ((9, 4), (17, 8))
PICKED_CELL = (9, 9)
OUTILS = {"Pot de peinture": 1, "Tampon": 2, "Pipette": 3, "Aléatoire": 4}
COLLISION_MARKS = (0, 17, 34, 100)
OPEN_PROJECT = 1
TERRAIN_MENU, COPIER_ITEM, COLLISION_ITEM = 1, 0, 7


class Watchdog(Exception):
    pass


class ScreenshotSession(Scenario):
    """The user who makes the pictures, one program after another."""

    name = "screenshots"

    def __init__(self, session, folder, work, log_folder, output):
        super().__init__(session, folder, work, log_folder)
        self.output = output
        self.made = []

    def play(self):
        self.tolvek()
        self.tolvek_lite()
        self.brannicoskaro()

    def picture(self, name, windows, pointer=None):
        """Saves the screen cropped to the frames of `windows` as output/name; with the
        pointer at `pointer` when given, for what a window draws under it."""
        frames = [self.session.frame_rect(w) for w in windows]
        if None in frames:
            self.fail(f"a window of {name} has no frame")
        left = max(0, min(f[0] for f in frames))
        top = max(0, min(f[1] for f in frames))
        right = max(f[0] + f[2] for f in frames)
        bottom = max(f[1] + f[3] for f in frames)
        # The pointer must not stand in the picture; the screen's corner is outside every window.
        # The screenshot leaves the pointer itself out.
        self.session.move(*(pointer or (self.session.screen_size[0] - 1, self.session.screen_size[1] - 1)))
        time.sleep(0.3)
        screen = os.path.join(self.work, "screen.png")
        self.session.save_screenshot(screen)
        path = os.path.join(self.output, name)
        # 256 colours without dithering keep the pixel art as it is on the screen, at half the size.
        result = subprocess.run(["convert", screen, "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                                 "-strip", "-dither", "None", "-colors", "256", "-define", "png:compression-level=9",
                                 "PNG8:" + path], capture_output=True)
        if result.returncode != 0:
            self.fail(f"{name} could not be cropped: {result.stderr.decode(errors='replace').strip()}")
        self.made.append(path)

    def paint(self, editor, cells):
        # A click lands where the palette is drawn only once it has its textures at its new place.
        editor.expect_palette({number: texture(number) for number in cells.values()}, "the palette's textures")
        for cell, number in cells.items():
            editor.click_palette(number)
            editor.expect_framed(editor.palette, [number], [], f"the palette to frame cell {number}")
            editor.click_view(*cell)
        editor.expect_view({cell: texture(number) for cell, number in cells.items()}, "the painted cells")

    def tolvek(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        self.step("tolvek: open the sample project, paint, select a rectangle")
        editor.start()
        self.place_beside(editor.main, editor.palette)
        editor.menu(0, OPEN_PROJECT)
        box = editor.wait_window("Ouvrir Terrain", "the input box of Ouvrir Projet")
        editor.wait_active(box, "the input box of Ouvrir Projet")
        self.session.type(SAMPLE_PROJECT)
        self.session.key("Return")
        editor.wait_closed(box, "the input box of Ouvrir Projet")
        editor.expect_view({(0, 0): texture(24), (11, 5): texture(24), (17, 12): texture(0)}, "the sample project's terrain")
        self.paint(editor, TOLVEK_PAINT)
        editor.click_view(8, 6, button=3)
        editor.click_view(12, 9, button=3)
        self.picture("tolvek.png", [editor.main, editor.palette])

        self.step("tolvek: ] ] for a 5 × 5 brush, outlined under the pointer")
        editor.wait_active(editor.main, "the main window")
        self.session.key("bracketright", "bracketright")
        left, top, width, height = editor.layout.view_cell(editor.client(editor.main), 10, 6)
        self.picture("tolvek-pinceau.png", [editor.main], pointer=(left + width // 2, top + height // 2))

        self.step("tolvek: Aperçu (F4), the whole terrain beside the main window")
        # The palette goes below, out of the picture of the two windows.
        self.session.xdotool("windowmove", editor.palette, 0, self.session.frame_rect(editor.main)[3] + 40)
        editor.wait_active(editor.main, "the main window")
        self.session.key("F4")
        overview = editor.wait_window("Aperçu", "the overview window")
        self.wait_for("the overview to draw the terrain", lambda: self.drawn(overview))
        self.picture("tolvek-apercu.png", [editor.main, overview])
        self.session.xdotool("windowclose", overview)

        self.step("tolvek: the text panel of the project")
        self.session.click(*editor.layout.toolbar_button(editor.client(editor.main), "Texte2"))
        self.wait_for("the text panel in place of the tile view", lambda: self.view_hidden(editor))
        # Charger reads the dialogue file named in the field, miren.txt for the sample project.
        self.session.click(*text_panel_point(editor.layout, editor.client(editor.main), "Command5"))
        time.sleep(0.5)
        self.picture("tolvek-texte.png", [editor.main])
        self.session.click(*editor.layout.toolbar_button(editor.client(editor.main), "Terrain2"))
        self.terrain_tools(editor)

        self.step("tolvek: the collision table with four textures marked")
        editor.menu(TERRAIN_MENU, COLLISION_ITEM)
        collision = editor.wait_window("Colltion", "the collision editor")
        for index in COLLISION_MARKS:
            editor.click_palette(index, window=collision)
        editor.expect_framed(collision, list(COLLISION_MARKS), [1], "the marked textures framed")
        self.picture("tolvek-collision.png", [collision])
        self.end(editor)

    def terrain_tools(self, editor):
        self.step("tolvek: a bucket fill of the grass joined to a cell")
        self.place_beside(editor.main, editor.palette)
        editor.click_palette(BUCKET_TEXTURE)
        editor.expect_framed(editor.palette, [BUCKET_TEXTURE], [], f"the palette to frame cell {BUCKET_TEXTURE}")
        editor.outils(OUTILS["Pot de peinture"])
        editor.click_view(*BUCKET_CELL)
        sand = texture(BUCKET_TEXTURE)
        editor.expect_view({BUCKET_CELL: sand, (14, 6): sand, (12, 4): sand}, "the grass filled with sand")
        self.picture("tolvek-pot-de-peinture.png", [editor.main])

        self.step("tolvek: a house copied and stamped twice beside it in one drag")
        (left, top), (right, bottom) = HOUSE
        editor.click_view(left, top, button=3)
        editor.click_view(right, bottom, button=3)
        editor.menu(TERRAIN_MENU, COPIER_ITEM)
        editor.outils(OUTILS["Tampon"])
        self.session.drag(editor.view_centre(*HOUSE_DRAG[0]), editor.view_centre(*HOUSE_DRAG[-1]))
        width = right - left + 1
        column, row = HOUSE_DRAG[0]
        houses = {(stamp + x, row + y): texture(HOUSE_CORNER + x + 16 * y)
                  for stamp in (column, column + width) for x in range(width) for y in range(bottom - top + 1)}
        editor.expect_view(houses, "the two houses")
        self.picture("tolvek-tampon.png", [editor.main])

        self.step("tolvek: a rectangle filled with picks of three textures, framed in the palette")
        for number in RANDOM_TEXTURES:
            editor.ctrl_click_palette(number)
        editor.outils(OUTILS["Aléatoire"])
        (left, top), (right, bottom) = RANDOM_RECTANGLE
        editor.click_view(left, top, button=3)
        editor.click_view(right, bottom, button=3)
        editor.wait_active(editor.main, "the main window")
        self.session.key("F2")
        # The selection's outline lies over the rectangle's edge cells.
        inside = [(x, y) for x in range(left + 1, right) for y in range(top + 1, bottom)]
        editor.expect_picks(inside, RANDOM_TEXTURES, "the rectangle filled with the three textures")
        self.picture("tolvek-aleatoire.png", [editor.main, editor.palette])

        self.step("tolvek: a house cell picked with the Pipette, framed in the palette")
        # Out of the random set again, so that the palette frames the picked texture only.
        for number in RANDOM_TEXTURES:
            editor.ctrl_click_palette(number)
        editor.outils(OUTILS["Aléatoire"])
        editor.outils(OUTILS["Pipette"])
        editor.click_view(*PICKED_CELL)
        editor.expect_framed(editor.palette, [HOUSE_CORNER], [BUCKET_TEXTURE, *RANDOM_TEXTURES],
                             f"the palette to frame the picked texture {HOUSE_CORNER} only")
        self.picture("tolvek-pipette.png", [editor.main, editor.palette], pointer=editor.view_centre(*PICKED_CELL))

    def drawn(self, window):
        """Whether the window's inside shows more than a few colours, as a terrain does."""
        left, top, width, height = self.session.client_rect(window)
        screen = self.session.screenshot()
        colours = {screen.pixel(x, y) for x in range(left, left + width, 3) for y in range(top, top + height, 3)}
        return len(colours) > 8, f"its inside shows {len(colours)} colours"

    def view_hidden(self, editor):
        area = editor.layout.view_cell(editor.client(editor.main), 4, 4)
        shown = editor.describe(self.session.screenshot(), area)
        return shown != texture(17), f"view cell (4, 4) still shows {shown}"

    def tolvek_lite(self):
        editor = TerrainEditor(self, TOLVEK_LITE, "Quillon")
        self.step("tolvek-lite: paint four cells")
        editor.start()
        self.place_beside(editor.main, editor.palette)
        self.paint(editor, LITE_PAINT)
        self.picture("tolvek-lite.png", [editor.main, editor.palette])
        self.end(editor)

    def brannicoskaro(self):
        editor = TileMapEditor(self)
        self.step("brannicoskaro: paint two rows of tiles")
        # Not TileMapEditor.start, which waits for the palette below the main window: on
        # this screen, too low for that, it docks beside it.
        editor.program.start()
        editor.main = editor.wait_window("Brannic Oskaro", "the main window")
        editor.palette = editor.wait_window("Textures", "the palette window")
        editor.canvas_top = self.wait_for("the map canvas below the menu bar", editor.find_canvas)
        self.wait_for("the palette to show defaut.bmp", editor.shows_palette)
        for cell, block in MAP_PAINT.items():
            editor.pick(block)
            editor.expect_preview(block)
            editor.click_cell(cell)
        editor.expect_cells(MAP_PAINT, 32, "the painted cells")
        self.picture("brannicoskaro.png", [editor.main, editor.palette])
        self.tile_map_tools(editor)
        self.end(editor)

    def tile_map_tools(self, editor):
        self.step("brannicoskaro: a 3 × 3 brush stroke")
        editor.pick(BRUSH_BLOCK)
        editor.expect_preview(BRUSH_BLOCK)
        # The click gives the map the focus for `]`; the stroke paints over it.
        editor.click_cell(BRUSH_DRAG[0])
        self.session.key("bracketright")
        self.session.drag(editor.cell_middle(BRUSH_DRAG[0]), editor.cell_middle(BRUSH_DRAG[-1]))
        brushed = {(c, r): BRUSH_BLOCK for r in range(5, 8) for c in range(5, 10)}
        editor.expect_cells(brushed, 32, "the brush's stroke")
        self.picture("brannicoskaro-brush.png", [editor.main])

        self.step("brannicoskaro: a bucket fill around the painted cells")
        editor.pick(BUCKET_BLOCK)
        editor.expect_preview(BUCKET_BLOCK)
        editor.menu(TILE_MAP_TOOLS_MENU, TILE_MAP_TOOLS["Bucket Fill"])
        editor.click_cell((15, 15))
        editor.expect_cells({(0, 0): BUCKET_BLOCK, (15, 15): BUCKET_BLOCK, **brushed}, 32, "the bucket fill")
        self.picture("brannicoskaro-bucket.png", [editor.main])

        self.step("brannicoskaro: a stamp taken from the first painted rows, laid three times in a drag")
        editor.click_cell((1, 1), button=3)
        editor.ctrl_click_cell((3, 2), 3)
        editor.menu(TILE_MAP_TOOLS_MENU, TILE_MAP_TOOLS["Stamp"])
        self.session.drag(editor.cell_middle((11, 1)), editor.cell_middle((17, 1)))
        stamped = {(c + dx, r): block for (c, r), block in MAP_PAINT.items() for dx in (10, 13, 16)}
        editor.expect_cells(stamped, 32, "the stamps side by side")
        self.picture("brannicoskaro-stamp.png", [editor.main])

        self.step("brannicoskaro: a random fill of a rectangle with three blocks, framed in the palette")
        for block in RANDOM_BLOCKS:
            editor.ctrl_pick(block)
        editor.menu(TILE_MAP_TOOLS_MENU, TILE_MAP_TOOLS["Random"])
        editor.click_cell((11, 9), button=3)
        editor.click_cell((18, 13), button=3)
        self.session.key("F2")
        editor.expect_picks([(c, r) for r in range(9, 14) for c in range(11, 19)], RANDOM_BLOCKS, "the random fill")
        self.picture("brannicoskaro-random.png", [editor.main, editor.palette])

    def end(self, user):
        user.program.expected_running = False
        user.program.kill()

    def place_beside(self, main, palette):
        """Moves the palette window right of the main window, so that neither hides the other."""
        left, top, width, _ = self.session.frame_rect(main)
        self.session.xdotool("windowmove", palette, left + width + 8, top)

        def moved():
            frame = self.session.frame_rect(palette)
            return frame[0] >= left + width, f"the palette's frame is at {frame[:2]}"

        self.wait_for("the palette window beside the main window", moved)


def on_alarm(signum, frame):
    raise Watchdog(f"the screenshots were not made within {TIME_LIMIT} s")


def make(program_folder, output):
    for executable in PROGRAMS:
        if not os.access(os.path.join(program_folder, executable), os.X_OK):
            print(f"SKIPPED: {executable} is not built in {program_folder}")
            return SKIPPED
    missing = missing_tools()
    if missing:
        print(f"FAILED: the screenshots need the Debian packages {', '.join(missing)}; ./test installs them.")
        return 1
    os.makedirs(output, exist_ok=True)
    temporary = tempfile.mkdtemp(prefix="screenshots-")
    # The programs keep their settings (windows shown, the game folder last used) in a
    # folder of this run only: the user's own neither change the pictures nor change.
    os.environ["XDG_CONFIG_HOME"] = os.path.join(temporary, "config")
    for part in ("logs", "work"):
        os.makedirs(os.path.join(temporary, part))
    session = XSession(os.path.join(temporary, "logs"), (1600, 1000))
    user = None
    failure = None
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(TIME_LIMIT)
    try:
        folder = ProgramFolder(program_folder, os.path.join(temporary, "program"))
        session.start()
        user = ScreenshotSession(session, folder, os.path.join(temporary, "work"), os.path.join(temporary, "logs"),
                                 output)
        user.play()
    except (ScenarioFailure, SessionError, Watchdog) as error:
        failure = str(error)
    except Exception:
        failure = "the script itself failed:\n" + traceback.format_exc()
    finally:
        signal.alarm(0)
        if failure:
            for name in sorted(os.listdir(os.path.join(temporary, "logs"))):
                if name.endswith(".log"):
                    shutil.copy(os.path.join(temporary, "logs", name), output)
        if user:
            user.stop_programs()
        session.stop()
        shutil.rmtree(temporary, ignore_errors=True)
    if failure:
        print(f"FAILED: {failure} (the programs' output is in {output})")
        return 1
    for path in user.made:
        print(f"made {path}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program-folder", required=True, help="the build's program folder")
    parser.add_argument("--output", required=True, help="where the PNG files go")
    arguments = parser.parse_args()
    return make(os.path.abspath(arguments.program_folder), os.path.abspath(arguments.output))


if __name__ == "__main__":
    sys.exit(main())
