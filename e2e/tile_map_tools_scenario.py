"""brannicoskaro's tools worked as a user does, each edit undone and redone with the
pictures on the screen checked: the brush made 3 × 3 with `]` and dragged over three
cells of a row, a bucket fill, the picker, a stamp taken with a Ctrl right click and
painted, and a random fill of a rectangle; Save as ... then writes what the screen
shows."""

import os

from brannicoskaro_scenario import FILE_MENU, FIRST, MAP_DIALOG, MAP_SIZE, SECOND, TileMapEditor, code
from scenario import Scenario

TOOLS_MENU, PICKER_ITEM = 4, 3
# The middles of the brush's squares in the drag, and the cells they cover.
DRAGGED = [(4, 4), (5, 4), (6, 4)]
COVERED = [(c, r) for r in range(3, 6) for c in range(3, 8)]
BESIDE = [(2, 4), (8, 4), (5, 2), (5, 6)]
# A cell whose two right clicks give the map view the focus; it is never checked, since
# the rectangle's outline lies over it.
FOCUS_CELL = (19, 0)
# The stamp: the cell left of the brushed square and its first cell, painted at STAMPED.
STAMP = [(2, 3), (3, 3)]
STAMPED = (10, 10)
# The random set and the rectangle filled with its picks.
RANDOM_SET = [(0, 0), (2, 3)]
RANDOM_CELLS = [(c, r) for r in range(14, 17) for c in range(14, 17)]


class TileMapToolsScenario(Scenario):
    name = "tile-map-tools"
    executables = ("brannicoskaro",)

    def play(self):
        editor = TileMapEditor(self)
        self.editor = editor
        session = self.session
        map_path = os.path.join(self.work, "tools.map")

        self.step(f"start brannicoskaro, pick block {FIRST}")
        editor.start()
        editor.move_to_corner()
        self.wait_for("the palette window docked below the moved main window", editor.docked)
        editor.pick(FIRST)
        editor.expect_preview(FIRST)
        self.focus_map()

        self.step("] makes the brush 3 × 3; a drag over three cells of row 4 paints the 15 cells around them")
        beside = editor.shown_cells(BESIDE)
        session.key("bracketright")
        session.drag(editor.cell_middle(DRAGGED[0]), editor.cell_middle(DRAGGED[-1]))
        brushed = {cell: FIRST for cell in COVERED}
        editor.expect_cells(brushed, 32, f"the 15 cells of the stroke painted with {FIRST}")
        editor.expect_shown(beside, 32, "the cells beside the stroke as they were")
        self.undo_redo({cell: (0, 0) for cell in COVERED}, brushed, "the brush's stroke")

        self.step(f"pick block {SECOND}, F for the bucket, a click beside the square: every other cell filled")
        editor.pick(SECOND)
        editor.expect_preview(SECOND)
        self.focus_map()
        session.key("f")
        editor.click_cell((0, 0))
        corners = [(0, 0), (0, 19), (19, 19), (2, 4), (8, 4)]
        editor.expect_cells({**brushed, **{cell: SECOND for cell in corners}}, 32, "the region around the square filled")
        self.undo_redo({cell: (0, 0) for cell in corners}, {cell: SECOND for cell in corners}, "the bucket fill")
        shown = {(c, r): SECOND for r in range(MAP_SIZE) for c in range(MAP_SIZE)}
        shown.update(brushed)

        self.step("the Picker from the Tools menu, a click on the square: its block becomes the current tile")
        editor.menu(TOOLS_MENU, PICKER_ITEM)
        editor.click_cell(DRAGGED[0])
        editor.expect_preview(FIRST)

        self.step(f"a right click on {STAMP[0]} and a Ctrl right click on {STAMP[1]} take the stamp; "
                  f"S, a click on {STAMPED} paints it")
        editor.click_cell(STAMP[0], button=3)
        editor.ctrl_click_cell(STAMP[1], 3)
        session.key("s")
        editor.click_cell(STAMPED)
        right = (STAMPED[0] + 1, STAMPED[1])
        editor.expect_cells({STAMPED: SECOND, right: FIRST}, 32, "the stamp painted")
        self.undo_redo({right: SECOND}, {right: FIRST}, "the stamp")
        shown[right] = FIRST

        self.step("Ctrl+click two palette blocks into the random set, D, a rectangle filled with F2")
        for block in RANDOM_SET:
            editor.ctrl_pick(block)
        self.focus_map()
        session.key("d", "b")
        editor.click_cell(RANDOM_CELLS[0], button=3)
        editor.click_cell(RANDOM_CELLS[-1], button=3)
        session.key("F2")
        picks = editor.expect_picks(RANDOM_CELLS, RANDOM_SET, "the rectangle filled with blocks of the random set")
        self.undo_redo({cell: SECOND for cell in RANDOM_CELLS}, picks, "the random fill")
        shown.update(picks)

        self.step("Save as ... writes what the screen shows")
        editor.menu(0, FILE_MENU["Save as ..."])
        editor.answer_file_dialog(MAP_DIALOG, map_path, "Save as ...")
        rows = ["".join(code(shown[(c, r)]) for c in range(MAP_SIZE)) for r in range(MAP_SIZE)]
        self.expect_file(map_path, f"{MAP_SIZE}\r\n{MAP_SIZE}\r\n".encode() + "".join(r + "\r\n" for r in rows).encode())

    def focus_map(self):
        self.editor.click_cell(FOCUS_CELL, button=3)
        self.editor.click_cell(FOCUS_CELL, button=3)

    def undo_redo(self, undone, done, what):
        self.editor.undo()
        self.editor.expect_cells(undone, 32, f"{what} taken back by Undo")
        self.session.key("ctrl+y")
        self.editor.expect_cells(done, 32, f"{what} done again by Redo")
