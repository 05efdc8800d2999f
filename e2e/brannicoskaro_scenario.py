"""brannicoskaro worked as a user does: the palette docked below the main window, a tile
picked and painted, a rectangle drawn and filled, a paint and a drag over five cells
each taken back by Undo, Zoom through its input box, Save as ... through the file
dialog, Quit answered Cancel and then No, Open after a restart, and the close button
after an edit: its question answered Cancel, then No; after another start New then
Save, which asks for a file instead of writing over the opened one, and the close
button after an edit answered Yes."""

import os

import pictures
from scenario import Scenario
from user import User

MAIN_TITLE = "Brannic Oskaro"
PALETTE_TITLE = "Textures"
MAP_DIALOG = "Select a map ..."
# The palette picture lies 64 pixels (960 twips) right of the palette window's corner;
# a tile is a 32 × 32 block of it, of which a cell shows the top-left 31 × 31 pixels.
PALETTE_LEFT = 64
BLOCK = 32
TILE = 31
# The preview of the current tile: 520 twips square at (160, 210) in a frame at
# (0, -60), inside a 2-pixel sunken border.
PREVIEW = (round(160 / 15) + 2, round(-60 / 15) + round(210 / 15) + 2, TILE, TILE)
MAP_SIZE = 20
FILE_MENU = {"New": 0, "Open": 2, "Save as ...": 4, "Quit": 5}
OPTIONS_MENU, ZOOM_ITEM = 2, 0
# Blocks that look like no other of the default palette, by (column, row).
FIRST, SECOND = (1, 1), (4, 6)
PAINTED_CELL = (2, 1)
RECTANGLE = [(c, r) for r in range(2, 5) for c in range(3, 6)]
UNDONE_CELL = (8, 8)
STROKE = [(c, 10) for c in range(5)]
CLOSED_CELL = (10, 10)


def code(block):
    return "%X%X" % block


class TileMapEditor(User):
    def __init__(self, scenario):
        super().__init__(scenario, "brannicoskaro", "BrannicOskaro")
        self.palette = None
        self.canvas_top = None
        self.palette_picture = pictures.read_bmp(os.path.join(scenario.folder.source, "defaut.bmp"))

    def start(self):
        self.program.start()
        self.main = self.wait_window(MAIN_TITLE, "the main window")
        self.palette = self.wait_window(PALETTE_TITLE, "the palette window")
        self.canvas_top = self.scenario.wait_for("the map canvas below the menu bar", self.find_canvas)
        self.scenario.wait_for("the palette window docked below the main window, left edges aligned", self.docked)

    def move_to_corner(self):
        """Drags the main window by its title bar to the screen's top-left corner, where
        the palette below it fits on the screen whatever place the window manager chose."""
        left, top, width, _ = self.session.frame_rect(self.main)
        _, client_top, _, _ = self.client(self.main)
        grip = (left + width // 2, top + (client_top - top) // 2)
        self.session.drag(grip, (grip[0] - left, grip[1] - top))

        def moved():
            frame = self.session.frame_rect(self.main)
            return frame[:2] == (0, 0), f"the main window's frame is at {frame[:2]}"

        self.scenario.wait_for("the main window in the screen's corner", moved)

    def shows_palette(self):
        screen = self.session.screenshot()
        left, top, _, _ = self.client(self.palette)
        for column, row in [(0, 0), FIRST, SECOND, (15, 10)]:
            area = (left + PALETTE_LEFT + BLOCK * column, top + BLOCK * row, BLOCK, BLOCK)
            block = pictures.crop(self.palette_picture, BLOCK * column, BLOCK * row, BLOCK, BLOCK)
            if pictures.difference(screen, area, block) > 1.0:
                missing = "" if os.path.exists(self.scenario.folder.file("defaut.bmp")) else \
                    " (the program folder has no defaut.bmp)"
                return False, f"block {(column, row)} of the palette is not drawn{missing}"
        return True, None

    def find_canvas(self):
        """The canvas's first row of pixels, in the client area: the first black row below
        the menu bar, right of the menu titles. A window not painted yet is black from its
        top, so the menu bar must be drawn above that row."""
        screen = self.session.screenshot()
        left, top, width, height = self.client(self.main)
        x = left + width // 2
        menu_bar_drawn = False
        for y in range(top, top + min(height, 80)):
            black = screen.pixel(x, y) == (0, 0, 0)
            if black and menu_bar_drawn:
                return True, y - top
            menu_bar_drawn = menu_bar_drawn or not black
        return False, "no black canvas below a drawn menu bar in the top 80 pixels of the main window"

    def menu_title(self):
        left, top, _, _ = self.client(self.main)
        return (left + 20, top + self.canvas_top // 2)

    def block(self, block):
        column, row = block
        return pictures.crop(self.palette_picture, BLOCK * column, BLOCK * row, TILE, TILE)

    def cell_area(self, cell, side):
        """The inside of a cell's thin frame, at `side` pixels a cell."""
        left, top, _, _ = self.client(self.main)
        column, row = cell
        return (left + side * column + 1, top + self.canvas_top + side * row + 1, side - 2, side - 2)

    def expect_cells(self, expected, side, what):
        """Waits until every cell of `expected` shows its palette block."""

        def probe():
            screen = self.session.screenshot()
            for cell, block in expected.items():
                area = self.cell_area(cell, side)
                distance = pictures.difference(screen, area, self.block(block))
                if distance > 1.0:
                    return False, (f"map cell {cell} does not show block {block} ({distance:.0f} of 255 away from "
                                   f"it; colour {pictures.colour_name(screen.pixel(area[0] + 8, area[1] + 8))})")
            return True, None

        self.scenario.wait_for(what, probe)

    def expect_preview(self, block):
        def probe():
            left, top, _, _ = self.client(self.palette)
            x, y, width, height = PREVIEW
            distance = pictures.difference(self.session.screenshot(), (left + x, top + y, width, height),
                                           self.block(block), inset=0)
            return distance <= 1.0, f"the preview is {distance:.0f} of 255 away from block {block}"

        self.scenario.wait_for(f"the preview to show block {block}", probe)

    def docked(self):
        main = self.session.frame_rect(self.main)
        palette = self.session.frame_rect(self.palette)
        if main is None or palette is None:
            return False, "a window has no frame"
        below = (palette[0], palette[1]) == (main[0], main[1] + main[3])
        return below, f"the palette's frame is at {palette[:2]}, the main window's frame is {main}"

    def pick(self, block):
        left, top, _, _ = self.client(self.palette)
        column, row = block
        self.session.click(left + PALETTE_LEFT + BLOCK * column + BLOCK // 2, top + BLOCK * row + BLOCK // 2)

    def ctrl_pick(self, block):
        """A Ctrl+click on a block of the palette: into the random set, or out of it."""
        left, top, _, _ = self.client(self.palette)
        column, row = block
        x, y = left + PALETTE_LEFT + BLOCK * column + BLOCK // 2, top + BLOCK * row + BLOCK // 2
        self.session.xdotool("mousemove", x, y, "keydown", "ctrl", "click", 1, "keyup", "ctrl")

    def ctrl_click_cell(self, cell, button):
        x, y = self.cell_middle(cell)
        self.session.xdotool("mousemove", x, y, "keydown", "ctrl", "click", button, "keyup", "ctrl")

    def expect_picks(self, cells, blocks, what):
        """Waits until each cell shows one of the blocks; which one each shows."""

        def probe():
            screen = self.session.screenshot()
            picks = {}
            for cell in cells:
                area = self.cell_area(cell, 32)
                distances = {block: pictures.difference(screen, area, self.block(block)) for block in blocks}
                block = min(distances, key=distances.get)
                if distances[block] > 1.0:
                    return False, f"map cell {cell} shows none of the blocks {blocks}"
                picks[cell] = block
            return True, picks

        return self.scenario.wait_for(what, probe)

    def click_cell(self, cell, button=1, side=32):
        self.session.click(*self.cell_middle(cell, side), button)

    def cell_middle(self, cell, side=32):
        x, y, width, height = self.cell_area(cell, side)
        return (x + width // 2, y + height // 2)

    def shown_cells(self, cells, side=32):
        """What the cells show on the screen now."""
        screen = self.session.screenshot()
        return {cell: pictures.crop(screen, *self.cell_area(cell, side)) for cell in cells}

    def expect_shown(self, shown, side, what):
        """Waits until every cell shows again what it showed in `shown`."""

        def probe():
            screen = self.session.screenshot()
            for cell, picture in shown.items():
                distance = pictures.difference(screen, self.cell_area(cell, side), picture)
                if distance > 1.0:
                    return False, f"map cell {cell} is {distance:.0f} of 255 away from its old picture"
            return True, None

        self.scenario.wait_for(what, probe)

    def undo(self):
        self.wait_active(self.main, "the main window")
        self.session.key("alt+BackSpace")

    def close_with_question(self):
        """Closes the main window as its close button does, and waits for the question
        about the unsaved changes."""
        self.wait_active(self.main, "the main window")
        self.session.key("alt+F4")
        question = self.wait_window(self.application_title, "the question about unsaved changes")
        self.wait_active(question, "the question about unsaved changes")
        return question


class BrannicoskaroScenario(Scenario):
    name = "brannicoskaro"
    executables = ("brannicoskaro",)

    def play(self):
        editor = TileMapEditor(self)
        session = self.session
        map_path = os.path.join(self.work, "e2e map.map")
        painted = {PAINTED_CELL: FIRST, **{cell: SECOND for cell in RECTANGLE}}

        self.step("start brannicoskaro with its palette docked below")
        editor.start()
        self.step("drag the main window to the screen's corner: the palette follows")
        editor.move_to_corner()
        self.wait_for("the palette window docked below the moved main window", editor.docked)
        self.wait_for("the palette window to show defaut.bmp", editor.shows_palette)

        self.step(f"pick block {FIRST}, paint map cell {PAINTED_CELL}")
        editor.pick(FIRST)
        editor.expect_preview(FIRST)
        editor.click_cell(PAINTED_CELL)
        editor.expect_cells({PAINTED_CELL: FIRST}, 32, f"map cell {PAINTED_CELL} painted with block {FIRST}")

        self.step(f"pick block {SECOND}, right clicks on (5, 4) and (3, 2), F2")
        editor.pick(SECOND)
        editor.expect_preview(SECOND)
        editor.click_cell((5, 4), button=3)
        editor.click_cell((3, 2), button=3)
        session.key("F2")
        editor.expect_cells(painted, 32, "the rectangle (3, 2)..(5, 4) filled by Fill Selection With (F2)")

        self.step(f"pick block {FIRST}, paint map cell {UNDONE_CELL}, Undo (Alt+Backspace)")
        editor.pick(FIRST)
        editor.click_cell(UNDONE_CELL)
        editor.expect_cells({UNDONE_CELL: FIRST}, 32, f"map cell {UNDONE_CELL} painted with block {FIRST}")
        editor.undo()
        # A cell undone shows the block of its code again, here "00".
        editor.expect_cells({UNDONE_CELL: (0, 0)}, 32, f"map cell {UNDONE_CELL} showing block (0, 0) after Undo")

        self.step(f"drag over the five cells {STROKE[0]}..{STROKE[-1]}: all five painted; one Undo takes them back")
        session.drag(editor.cell_middle(STROKE[0]), editor.cell_middle(STROKE[-1]))
        editor.expect_cells({cell: FIRST for cell in STROKE}, 32, f"the five cells of the drag painted with {FIRST}")
        editor.undo()
        editor.expect_cells({cell: (0, 0) for cell in STROKE}, 32, "the five cells of the drag showing block (0, 0) after one Undo")

        self.step("Zoom 3 through its input box")
        editor.menu(OPTIONS_MENU, ZOOM_ITEM)
        box = editor.wait_window("Zoom Factor", "the Zoom input box")
        editor.wait_active(box, "the Zoom input box")
        session.key("ctrl+a")
        session.type("3")
        session.key("Return")
        editor.wait_closed(box, "the Zoom input box")
        editor.expect_cells(painted, 48, "the map drawn with 48-pixel cells")

        self.step("Save as ... through the file dialog, to a new file: the edits taken back are not in it")
        editor.menu(0, FILE_MENU["Save as ..."])
        editor.answer_file_dialog(MAP_DIALOG, map_path, "Save as ...")
        self.expect_file(map_path, map_file(painted))

        self.step("Quit, answered Cancel: the program goes on")
        self.quit_question(editor, "Escape")
        self.wait_for("the program to go on after Cancel", lambda: (editor.program.running(), "it ended"), 1)
        editor.expect_cells(painted, 48, "the map unchanged after Cancel")

        self.step("Quit, answered No: the program ends")
        editor.program.expected_running = False
        self.quit_question(editor, "alt+n")
        editor.expect_end("Quit answered No")

        self.step("start again, Open the saved map")
        editor.start()
        editor.move_to_corner()
        self.wait_for("the palette window docked below the moved main window", editor.docked)
        editor.menu(0, FILE_MENU["Open"])
        editor.answer_file_dialog(MAP_DIALOG, map_path, "Open")
        everything = {(c, r): (0, 0) for r in range(6) for c in range(7)}
        editor.expect_cells({**everything, **painted}, 32, "the opened map, every cell drawn from its code")

        self.step(f"paint map cell {CLOSED_CELL}, then the close button: its question answered Cancel")
        editor.pick(SECOND)
        editor.click_cell(CLOSED_CELL)
        edited = {**painted, CLOSED_CELL: SECOND}
        editor.expect_cells(edited, 32, f"map cell {CLOSED_CELL} painted with block {SECOND}")
        question = editor.close_with_question()
        session.key("Escape")
        editor.wait_closed(question, "the question about unsaved changes")
        self.wait_for("the program to go on after Cancel", lambda: (editor.program.running(), "it ended"), 1)
        editor.expect_cells(edited, 32, "the edited map still on the screen after Cancel")

        self.step("the close button again, its question answered No: the program ends without saving")
        editor.close_with_question()
        editor.program.expected_running = False
        session.key("alt+n")
        editor.expect_end("the close button answered No")
        self.expect_file(map_path, map_file(painted))

        self.step("start again, Open, New 3 × 2, Save: it asks for a file, and the opened one is not replaced")
        editor.start()
        editor.move_to_corner()
        self.wait_for("the palette window docked below the moved main window", editor.docked)
        editor.menu(0, FILE_MENU["Open"])
        editor.answer_file_dialog(MAP_DIALOG, map_path, "Open")
        editor.expect_cells(painted, 32, "the opened map")
        editor.menu(0, FILE_MENU["New"])
        for title, answer in (("Columns", "3"), ("Lines", "2")):
            box = editor.wait_window(title, f"the input box {title!r} of New")
            editor.wait_active(box, f"the input box {title!r}")
            session.type(answer)
            session.key("Return")
            editor.wait_closed(box, f"the input box {title!r}")
        editor.wait_active(editor.main, "the main window")
        session.key("ctrl+s")
        dialog = editor.wait_window(MAP_DIALOG, "the file dialog of Save after New")
        editor.wait_active(dialog, "the file dialog of Save after New")
        session.type(map_path)
        session.key("Return")
        overwrite = editor.wait_window(MAP_DIALOG, "the question whether to replace the existing file", (dialog,))
        editor.wait_active(overwrite, "the question whether to replace the existing file")
        session.key("alt+n")
        editor.wait_closed(overwrite, "the question whether to replace the existing file")
        editor.wait_active(dialog, "the file dialog of Save after New")
        session.key("Escape")
        editor.wait_closed(dialog, "the file dialog of Save after New")
        self.expect_file(map_path, map_file(painted))

        self.step(f"Open again, the question about the new map answered No; paint map cell {CLOSED_CELL}, "
                  "the close button answered Yes: saved first")
        editor.menu(0, FILE_MENU["Open"])
        question = editor.wait_window(editor.application_title, "the question about the new map's changes")
        editor.wait_active(question, "the question about the new map's changes")
        session.key("alt+n")
        editor.answer_file_dialog(MAP_DIALOG, map_path, "Open")
        editor.expect_cells(painted, 32, "the opened map")
        editor.pick(SECOND)
        editor.click_cell(CLOSED_CELL)
        editor.expect_cells(edited, 32, f"map cell {CLOSED_CELL} painted with block {SECOND}")
        editor.close_with_question()
        editor.program.expected_running = False
        session.key("alt+y")
        editor.expect_end("the close button answered Yes")
        self.expect_file(map_path, map_file(edited))

    def quit_question(self, editor, answer):
        editor.menu(0, FILE_MENU["Quit"])
        question = editor.wait_window(editor.application_title, "the question 'Do you want to save before quitting ?'")
        editor.wait_active(question, "the question before quitting")
        self.session.key(answer)
        if answer == "Escape":
            editor.wait_closed(question, "the question before quitting")


def map_file(painted):
    """The 20 × 20 map: the column and row counts, then a line of codes for each row."""
    rows = []
    for r in range(MAP_SIZE):
        rows.append("".join(code(painted.get((c, r), (0, 0))) for c in range(MAP_SIZE)))
    return f"{MAP_SIZE}\r\n{MAP_SIZE}\r\n".encode() + "".join(row + "\r\n" for row in rows).encode()
