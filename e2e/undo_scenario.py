"""tolvek's undo and its question before losing edits, worked as a user does: a painted
cell taken back with Ctrl+Z and the unedited terrain saved; a drag over five cells
painted and taken back by one Ctrl+Z; edits then the window's close button: Cancel
keeps the window, Oui saves through the file dialog before the end, Non ends at once."""

import os

import gamefiles
from editor import TerrainEditor, texture, view_of
from layout import TOLVEK
from scenario import Scenario

FIRST, SECOND = 17, 100
START = [[0, 0, 0], [0, 0, 0], [0, 0, 0]]
WIDE = [[0] * 6 for _ in range(3)]
# A drag from view cell (0, 1) to (4, 1).
DRAGGED = [[0] * 6, [SECOND] * 5 + [0], [0] * 6]
FILE_MENU = {"Enregister Terrain": 4}
TERRAIN_MENU = 1
AGRANDIR_ITEM = 4  # "Agrandir Terrain", separators not counted
QUESTION = "the question about the unsaved changes"


class UndoScenario(Scenario):
    name = "tolvek-undo"
    executables = ("tolvek",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        session = self.session
        undone_path = os.path.join(self.work, "undone.map")
        saved_path = os.path.join(self.work, "saved.map")

        self.step(f"start tolvek, paint view cell (2, 0) with {FIRST}")
        editor.start()
        editor.expect_view(view_of(START), "the start view")
        editor.click_palette(FIRST)
        editor.expect_framed(editor.palette, [FIRST], [0], f"the palette to frame cell {FIRST}")
        editor.click_view(2, 0)
        editor.expect_view({(2, 0): texture(FIRST)}, f"view cell (2, 0) painted with {FIRST}")

        self.step("Ctrl+Z: the cell shows its old picture")
        self.keys_to_main(editor, "ctrl+z")
        editor.expect_view(view_of(START), "view cell (2, 0) back to p0.bmp")

        self.step("Enregister Terrain: the unedited terrain's bytes")
        editor.menu(0, FILE_MENU["Enregister Terrain"])
        editor.answer_file_dialog("Tolvek", undone_path, "Enregister Terrain")
        self.expect_file(undone_path, gamefiles.terrain_file(START))

        self.step("Agrandir Terrain to 6 × 3, then a drag over view cells (0, 1)..(4, 1)")
        editor.menu(TERRAIN_MENU, AGRANDIR_ITEM)
        editor.answer_input_box("6", "Largeur du terrain.")
        editor.answer_input_box("3", "Hauteur du terrain.")
        editor.expect_view(view_of(WIDE), "the 6 × 3 terrain")
        editor.click_palette(SECOND)
        editor.expect_framed(editor.palette, [SECOND], [FIRST], f"the palette to frame cell {SECOND}")
        session.drag(self.centre(editor, 0, 1), self.centre(editor, 4, 1))
        editor.expect_view(view_of(DRAGGED), "the five cells the drag passed painted")

        self.step("Ctrl+Z: one undo takes the five cells back; Ctrl+Y paints them again")
        self.keys_to_main(editor, "ctrl+z")
        editor.expect_view(view_of(WIDE), "the five cells back to p0.bmp")
        self.keys_to_main(editor, "ctrl+y")
        editor.expect_view(view_of(DRAGGED), "the five cells painted again")

        self.step("the close button, answered Annuler: the window stays")
        question = self.close_window(editor)
        session.key("Escape")
        editor.wait_closed(question, QUESTION)
        self.wait_for("the program to go on after Annuler", lambda: (editor.program.running(), "it ended"), 1)
        editor.expect_view(view_of(DRAGGED), "the terrain as it was")

        self.step("the close button, answered Oui: Enregister Terrain's dialog, the file, then the end")
        self.close_window(editor)
        session.key("alt+o")
        editor.program.expected_running = False
        editor.answer_file_dialog("Tolvek", saved_path, "the save before the end")
        self.expect_file(saved_path, gamefiles.terrain_file(DRAGGED))
        editor.expect_end("the close answered Oui")

        self.step("start again, paint, the close button answered Non: the end, nothing written")
        editor.start()
        editor.click_palette(FIRST)
        editor.expect_framed(editor.palette, [FIRST], [0], f"the palette to frame cell {FIRST}")
        editor.click_view(1, 1)
        editor.expect_view({(1, 1): texture(FIRST)}, f"view cell (1, 1) painted with {FIRST}")
        self.close_window(editor)
        editor.program.expected_running = False
        session.key("alt+n")
        editor.expect_end("the close answered Non")
        self.expect_file(saved_path, gamefiles.terrain_file(DRAGGED))
        self.expect_file(undone_path, gamefiles.terrain_file(START))

    def centre(self, editor, column, row):
        left, top, width, height = editor.layout.view_cell(editor.client(editor.main), column, row)
        return (left + width // 2, top + height // 2)

    def keys_to_main(self, editor, *keys):
        editor.wait_active(editor.main, "the main window")
        self.session.key(*keys)

    def close_window(self, editor):
        """Alt+F4, the window manager's close, on the main window: the question comes."""
        editor.wait_active(editor.main, "the main window")
        self.session.key("alt+F4")
        question = editor.wait_window(editor.application_title, QUESTION)
        editor.wait_active(question, QUESTION)
        return question
