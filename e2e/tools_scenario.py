"""tolvek's tools as a user works them, each edit undone with Ctrl+Z and done again with
Ctrl+Y, the pictures on the screen checked each time: ] makes the brush 3 × 3 and a drag
paints every cell the square covers on its way; the bucket fills the cells around the
stroke; with two textures Ctrl+clicked into the random set and D, the bucket fills the
stroke's cells with both of them; a block taken with Copier is laid twice side by side
by one drag of the stamp; the picker of Outils makes a cell's texture the selected one,
which the brush then paints. The terrain saved at the end holds what the screen shows."""

import os

import gamefiles
from editor import TerrainEditor, view_of
from layout import TOLVEK
from scenario import Scenario

PAINT, AROUND = 17, 34
RANDOM_SET = (0, 100)
WIDTH, HEIGHT = 8, 6
FILE_MENU = {"Enregister Terrain": 4}
TERRAIN_MENU = 1
COPIER_ITEM, AGRANDIR_ITEM = 0, 4  # separators not counted
PIPETTE_ITEM = 3  # in Outils
# A 3 × 3 brush dragged from view cell (2, 2) to (4, 2) covers columns 1..5, rows 1..3.
STROKE = [(x, y) for y in range(1, 4) for x in range(1, 6)]
# The block copied, (0, 0)..(1, 1), and the drag that lays it: from (2, 4) to (4, 4), two
# stamps on the block's grid, at columns 2 and 4.
COPIED = ((0, 0), (1, 1))
STAMP_DRAG = ((2, 4), (4, 4))


def grid(cells, number, base=None):
    rows = [row[:] for row in base] if base else [[0] * WIDTH for _ in range(HEIGHT)]
    for x, y in cells:
        rows[y][x] = number
    return rows


def stamped(rows, block, at):
    """The terrain with the block laid with its top-left at each cell of `at`."""
    rows = [row[:] for row in rows]
    for left, top in at:
        for dy, line in enumerate(block):
            for dx, number in enumerate(line):
                rows[top + dy][left + dx] = number
    return rows


class ToolsScenario(Scenario):
    name = "tolvek-tools"
    executables = ("tolvek",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        self.editor = editor
        session = self.session
        saved_path = os.path.join(self.work, "tools.map")
        blank = grid([], 0)

        self.step(f"start tolvek, Agrandir Terrain to {WIDTH} × {HEIGHT}")
        editor.start()
        editor.menu(TERRAIN_MENU, AGRANDIR_ITEM)
        editor.answer_input_box(str(WIDTH), "Largeur du terrain.")
        editor.answer_input_box(str(HEIGHT), "Hauteur du terrain.")
        editor.expect_view(view_of(blank), f"the {WIDTH} × {HEIGHT} terrain")

        self.step(f"click palette cell {PAINT}, give the view the keys, ] for a 3 × 3 brush, drag (2, 2)..(4, 2)")
        editor.click_palette(PAINT)
        editor.expect_framed(editor.palette, [PAINT], [0], f"the palette to frame cell {PAINT}")
        # A right click takes the keys and only sets a corner: the first of the block copied later.
        editor.click_view(*COPIED[0], button=3)
        editor.wait_active(editor.main, "the main window")
        session.key("bracketright")
        session.drag(editor.view_centre(2, 2), editor.view_centre(4, 2))
        # The brush's outline goes with the pointer.
        session.move(2, 2)
        brushed = grid(STROKE, PAINT)
        self.undo_redo(blank, brushed, "the cells the 3 × 3 brush covered")

        self.step(f"click palette cell {AROUND}, F for the bucket, a click on (0, 0): every cell around the stroke")
        editor.click_palette(AROUND)
        editor.expect_framed(editor.palette, [AROUND], [PAINT], f"the palette to frame cell {AROUND}")
        self.give_view_keys("f")
        editor.click_view(0, 0)
        filled = [[AROUND if cell == 0 else cell for cell in row] for row in brushed]
        self.undo_redo(brushed, filled, "the cells around the stroke")

        self.step(f"Ctrl+click palette cells {RANDOM_SET[0]} and {RANDOM_SET[1]} into the random set, D, "
                  "a bucket fill of the stroke's cells: each shows one of the two, both shown")
        for number in RANDOM_SET:
            editor.ctrl_click_palette(number)
        editor.expect_framed(editor.palette, [AROUND, *RANDOM_SET], [PAINT], "the random set framed in the palette")
        self.give_view_keys("d")
        editor.click_view(*STROKE[0])
        picks = editor.expect_picks(STROKE, RANDOM_SET, "the stroke's cells filled with picks of the random set")
        randomised = grid([], 0, filled)
        for (x, y), number in picks.items():
            randomised[y][x] = number
        self.undo_redo(filled, randomised, "the random fill")
        self.give_view_keys("d")

        self.step(f"a right click on {COPIED[1]} selects {COPIED[0]}..{COPIED[1]}, Copier; S, a drag from "
                  f"{STAMP_DRAG[0]} to {STAMP_DRAG[1]} lays the block twice side by side")
        editor.click_view(*COPIED[1], button=3)
        editor.menu(TERRAIN_MENU, COPIER_ITEM)
        self.give_view_keys("s")
        session.drag(editor.view_centre(*STAMP_DRAG[0]), editor.view_centre(*STAMP_DRAG[1]))
        block = [row[COPIED[0][0]:COPIED[1][0] + 1] for row in randomised[COPIED[0][1]:COPIED[1][1] + 1]]
        # Stamps laid at every cell crossed would overlap and leave (3, 5) showing AROUND.
        stamps = stamped(randomised, block, [(2, 4), (4, 4)])
        # The selection's outline lies over the copied cells, which the stamps leave alone.
        self.undo_redo(randomised, stamps, "the two stamps", hidden=self.selection(*COPIED))

        self.step(f"click palette cell {PAINT}; Outils > Pipette, a click on (7, 5) picks {AROUND}, framed; "
                  "B, [ for a 1 × 1 brush, a click on (2, 2) paints it")
        editor.click_palette(PAINT)
        editor.expect_framed(editor.palette, [PAINT], [AROUND], f"the palette to frame cell {PAINT}")
        # Not Alt+click: the window manager takes Alt with the left button for itself.
        editor.outils(PIPETTE_ITEM)
        editor.click_view(7, 5)
        editor.expect_framed(editor.palette, [AROUND], [PAINT], f"the palette to frame the picked texture {AROUND}")
        self.give_view_keys("b", "bracketleft")
        editor.click_view(2, 2)
        painted = grid([(2, 2)], AROUND, stamps)
        editor.expect_view(self.shown(painted, self.selection(*COPIED)), f"(2, 2) painted with {AROUND}")

        self.step("Enregister Terrain: the bytes of the terrain on the screen")
        editor.menu(0, FILE_MENU["Enregister Terrain"])
        editor.answer_file_dialog("Tolvek", saved_path, "Enregister Terrain")
        self.expect_file(saved_path, gamefiles.terrain_file(painted))

    def give_view_keys(self, *keys):
        """Keys to the tile view: after a click in the palette, a click on the main
        window's title bar gives the window back the keys, and the view that had them."""
        editor, session = self.editor, self.session
        if session.active_window() != editor.main:
            left, top, width, _ = session.frame_rect(editor.main)
            _, client_top, _, _ = editor.client(editor.main)
            session.click(left + width // 2, top + (client_top - top) // 2)
        editor.wait_active(editor.main, "the main window")
        session.key(*keys)

    @staticmethod
    def selection(first, last):
        return {(x, y) for x in range(first[0], last[0] + 1) for y in range(first[1], last[1] + 1)}

    @staticmethod
    def shown(rows, hidden=()):
        return {cell: name for cell, name in view_of(rows).items() if cell not in hidden}

    def undo_redo(self, before, after, what, hidden=()):
        """Checks `after` on the screen, Ctrl+Z gives back `before`, Ctrl+Y `after` again."""
        editor = self.editor
        editor.expect_view(self.shown(after, hidden), what)
        self.give_view_keys("ctrl+z")
        editor.expect_view(self.shown(before, hidden), f"{what} taken back by Ctrl+Z")
        self.give_view_keys("ctrl+y")
        editor.expect_view(self.shown(after, hidden), f"{what} done again by Ctrl+Y")
