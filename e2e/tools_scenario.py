"""tolvek's brush as a user works it: ] makes it 3 × 3, a drag paints every cell the
square covers on its way, one Ctrl+Z takes the whole stroke back and Ctrl+Y paints it
again, each checked on the screen, and the terrain saved holds the stroke."""

import os

import gamefiles
from editor import TerrainEditor, view_of
from layout import TOLVEK
from scenario import Scenario

PAINT = 17
WIDTH, HEIGHT = 8, 6
BLANK = [[0] * WIDTH for _ in range(HEIGHT)]
# A 3 × 3 brush dragged from view cell (2, 2) to (4, 2) covers columns 1..5, rows 1..3.
STROKE = [[PAINT if 1 <= x <= 5 and 1 <= y <= 3 else 0 for x in range(WIDTH)] for y in range(HEIGHT)]
FILE_MENU = {"Enregister Terrain": 4}
TERRAIN_MENU = 1
AGRANDIR_ITEM = 4  # "Agrandir Terrain", separators not counted


class ToolsScenario(Scenario):
    name = "tolvek-tools"
    executables = ("tolvek",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        session = self.session
        saved_path = os.path.join(self.work, "stroke.map")

        self.step(f"start tolvek, Agrandir Terrain to {WIDTH} × {HEIGHT}")
        editor.start()
        editor.menu(TERRAIN_MENU, AGRANDIR_ITEM)
        editor.answer_input_box(str(WIDTH), "Largeur du terrain.")
        editor.answer_input_box(str(HEIGHT), "Hauteur du terrain.")
        editor.expect_view(view_of(BLANK), f"the {WIDTH} × {HEIGHT} terrain")

        self.step(f"click palette cell {PAINT}, give the view the keys, ] for a 3 × 3 brush, drag (2, 2)..(4, 2)")
        editor.click_palette(PAINT)
        editor.expect_framed(editor.palette, [PAINT], [0], f"the palette to frame cell {PAINT}")
        # A right click takes the keys and only sets a first corner.
        editor.click_view(7, 5, button=3)
        editor.wait_active(editor.main, "the main window")
        session.key("bracketright")
        session.drag(self.centre(editor, 2, 2), self.centre(editor, 4, 2))
        # The brush's outline goes with the pointer.
        session.move(2, 2)
        editor.expect_view(view_of(STROKE), "the cells the 3 × 3 brush covered painted")

        self.step("Ctrl+Z: one undo takes the whole stroke back; Ctrl+Y paints it again")
        self.keys_to_main(editor, "ctrl+z")
        editor.expect_view(view_of(BLANK), "the stroke's cells back to p0.bmp")
        self.keys_to_main(editor, "ctrl+y")
        editor.expect_view(view_of(STROKE), "the stroke painted again")

        self.step("Enregister Terrain: the bytes of the terrain with the stroke")
        editor.menu(0, FILE_MENU["Enregister Terrain"])
        editor.answer_file_dialog("Tolvek", saved_path, "Enregister Terrain")
        self.expect_file(saved_path, gamefiles.terrain_file(STROKE))

    def centre(self, editor, column, row):
        left, top, width, height = editor.layout.view_cell(editor.client(editor.main), column, row)
        return (left + width // 2, top + height // 2)

    def keys_to_main(self, editor, *keys):
        editor.wait_active(editor.main, "the main window")
        self.session.key(*keys)
