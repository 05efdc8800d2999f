"""brannicoskaro's brush made 3 × 3 with `]` and dragged over three cells of a row: the
15 cells it covers painted, the cells beside them as they were; one Undo takes the
stroke back, Redo gives it again, and Save as ... writes it."""

import os

from brannicoskaro_scenario import FILE_MENU, FIRST, MAP_DIALOG, TileMapEditor, map_file
from scenario import Scenario

# The middles of the squares of the drag, and the cells they cover.
DRAGGED = [(4, 4), (5, 4), (6, 4)]
COVERED = [(c, r) for r in range(3, 6) for c in range(3, 8)]
BESIDE = [(2, 4), (8, 4), (5, 2), (5, 6)]


class TileMapBrushScenario(Scenario):
    name = "tile-map-brush"
    executables = ("brannicoskaro",)

    def play(self):
        editor = TileMapEditor(self)
        session = self.session
        map_path = os.path.join(self.work, "brushed.map")

        self.step(f"start brannicoskaro, pick block {FIRST}, two right clicks on a cell to give the map the focus")
        editor.start()
        editor.move_to_corner()
        self.wait_for("the palette window docked below the moved main window", editor.docked)
        editor.pick(FIRST)
        editor.expect_preview(FIRST)
        editor.click_cell((12, 12), button=3)
        editor.click_cell((12, 12), button=3)

        self.step("] makes the brush 3 × 3; a drag over three cells of row 4 paints the 15 cells around them")
        beside = editor.shown_cells(BESIDE)
        session.key("bracketright")
        session.drag(editor.cell_middle(DRAGGED[0]), editor.cell_middle(DRAGGED[-1]))
        editor.expect_cells({cell: FIRST for cell in COVERED}, 32, f"the 15 cells of the stroke painted with {FIRST}")
        editor.expect_shown(beside, 32, "the cells beside the stroke as they were")

        self.step("one Undo takes the whole stroke back; Redo gives it again")
        editor.undo()
        editor.expect_cells({cell: (0, 0) for cell in COVERED}, 32, "the 15 cells showing block (0, 0) after Undo")
        session.key("ctrl+y")
        editor.expect_cells({cell: FIRST for cell in COVERED}, 32, "the 15 cells painted again after Redo")

        self.step("Save as ... writes the stroke")
        editor.menu(0, FILE_MENU["Save as ..."])
        editor.answer_file_dialog(MAP_DIALOG, map_path, "Save as ...")
        self.expect_file(map_path, map_file({cell: FIRST for cell in COVERED}))
