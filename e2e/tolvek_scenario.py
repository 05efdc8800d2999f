"""tolvek worked as a user does: paint from the palette, select and fill, save and open a
terrain through the file dialog, make and save a project, edit its texts, write the
collision table, quit."""

import os

import gamefiles
from editor import TerrainEditor, texture, view_of
from layout import COLLISION_SAUVER, TOLVEK, text_panel_point
from scenario import Scenario

# Textures that look like no other of the standard set, so that a wrong cell shows.
FIRST, SECOND = 17, 100
START = [[0, 0, 0], [0, 0, 0], [0, 0, 0]]
# Cell (2, 0) painted with FIRST; the rectangle (0, 1)..(1, 2) filled with SECOND.
PAINTED = [[0, 0, FIRST], [SECOND, SECOND, 0], [SECOND, SECOND, 0]]
PROJECT = "e2eprojet"
# New Projet keeps the cells and widens the terrain to 4 × 3.
PROJECT_ROWS = [row + [0] for row in PAINTED]
SCRIPT = "1\n2 2 2 miren.txt 0 0"
SPEECH = "Au revoir."
FILE_MENU = {"Nouveau Projet": 0, "Sauver Projet": 2, "Ouvrir Terrain": 3, "Enregister Terrain": 4}
TERRAIN_MENU = 1
COLLISION_ITEM = 7  # "Créé Fichier De Collision"
MARKED = {0, 17, 34}


class TolvekScenario(Scenario):
    name = "tolvek"
    executables = ("tolvek",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        session = self.session
        terrain_path = os.path.join(self.work, "e2e terrain.map")

        self.step("start tolvek")
        editor.start()
        editor.expect_view(view_of(START), "the start view: p0.bmp over the 3 × 3 terrain, black.bmp beyond it")
        editor.expect_palette({0: texture(0), FIRST: texture(FIRST), SECOND: texture(SECOND), 175: texture(175)},
                              "the palette's texture pictures")
        editor.expect_framed(editor.palette, [], [0, FIRST], "no palette cell framed before a click")

        self.step(f"click palette cell {FIRST}, paint view cell (2, 0)")
        editor.click_palette(FIRST)
        editor.expect_framed(editor.palette, [FIRST], [0], f"the palette to frame cell {FIRST}")
        editor.click_view(2, 0)
        editor.expect_view({(2, 0): texture(FIRST), (1, 0): texture(0)}, f"view cell (2, 0) painted with {FIRST}")

        self.step(f"click palette cell {SECOND}, right clicks on (1, 2) and (0, 1), F2")
        editor.click_palette(SECOND)
        editor.expect_framed(editor.palette, [SECOND], [FIRST], f"the frame to move to palette cell {SECOND}")
        editor.click_view(1, 2, button=3)
        editor.click_view(0, 1, button=3)
        self.wait_for("the outline of the selected cells (0, 1)..(1, 2)", lambda: self.outline_shown(editor))
        session.key("F2")
        editor.expect_view(view_of(PAINTED), "the selection filled by Remplir Selection (F2)")

        editor.save_and_open_again(FILE_MENU, "Enregister Terrain", "Ouvrir Terrain", terrain_path, gamefiles.terrain_file(PAINTED),
            view_of(START), view_of(PAINTED))

        self.step(f"Nouveau Projet {PROJECT!r} of 4 × 3 through its input boxes")
        editor.menu(0, FILE_MENU["Nouveau Projet"])
        editor.answer_input_box(PROJECT, "Nom du projet.")
        editor.answer_input_box("4", "Largeur du terrain.")
        editor.answer_input_box("3", "Hauteur du terrain.")
        editor.expect_view(view_of(PROJECT_ROWS), "the 4 × 3 terrain of the new project")

        self.step("Sauver Projet: the terrain, character and script files")
        editor.menu(0, FILE_MENU["Sauver Projet"])
        self.expect_file(self.folder.file("data", PROJECT + ".map"), gamefiles.terrain_file(PROJECT_ROWS))
        self.expect_file(self.folder.file("data", PROJECT + ".per"), gamefiles.text_file("8 8\n0"))
        self.expect_file(self.folder.file("data", PROJECT + ".scp"), gamefiles.text_file("1\n0 0 3 terrain 0 0"))

        self.step("the text panel through the toolbar: edit and save the script, load, extend and save a dialogue")
        session.click(*editor.layout.toolbar_button(editor.client(editor.main), "Texte2"))
        self.wait_for("the tile view to give way to the text panel", lambda: self.view_hidden(editor))
        session.click(*text_panel_point(editor.layout, editor.client(editor.main), "Text4"))
        session.key("ctrl+a")
        session.type(SCRIPT)
        session.click(*text_panel_point(editor.layout, editor.client(editor.main), "Command1"))
        self.expect_file(self.folder.file("data", PROJECT + ".scp"), gamefiles.text_file(SCRIPT))
        dialogue = self.folder.file("data", "parole", "miren.txt")
        with open(dialogue, "rb") as file:
            dialogue_bytes = file.read()
        session.click(*text_panel_point(editor.layout, editor.client(editor.main), "Command5"))
        session.click(*text_panel_point(editor.layout, editor.client(editor.main), "Text2"))
        session.key("ctrl+End")
        session.type("\n" + SPEECH)
        session.click(*text_panel_point(editor.layout, editor.client(editor.main), "Command6"))
        # What Charger loaded, with the line typed after it.
        self.expect_file(dialogue, dialogue_bytes.removesuffix(b"\r\n") + gamefiles.text_file("\n" + SPEECH))
        session.click(*editor.layout.toolbar_button(editor.client(editor.main), "Terrain2"))
        editor.expect_view(view_of(PROJECT_ROWS), "the tile view back after Terrain2")

        self.step("the collision table: Créé Fichier De Collision, mark textures, Sauver through its dialog")
        editor.menu(TERRAIN_MENU, COLLISION_ITEM)
        collision = editor.wait_window("Colltion", "the collision editor")
        editor.expect_palette({0: texture(0), 17: texture(17), 175: texture(175)}, "the collision editor's textures",
                              window=collision)
        for index in sorted(MARKED) + [5, 5]:
            editor.click_palette(index, window=collision)
        editor.expect_framed(collision, sorted(MARKED), [5, 1], "the marked textures framed, texture 5 unmarked again")
        left, top, _, _ = editor.client(collision)
        session.click(left + COLLISION_SAUVER[0], top + COLLISION_SAUVER[1])
        table_path = os.path.join(self.work, "collision.dat")
        editor.answer_file_dialog("Colltion", table_path, "Sauver", known={collision})
        self.expect_file(table_path, gamefiles.collision_table(MARKED))

        self.step("Quitter")
        editor.quit()

    def outline_shown(self, editor):
        """Whether the selection outline runs along the top and left edges of view
        cells (0, 1) and (1, 1), where no texture is black."""
        screen = self.session.screenshot()
        client = editor.client(editor.main)
        left, top, _, _ = editor.layout.view_cell(client, 0, 1)
        points = [(x, top) for x in range(left, left + 64)] + [(left, y) for y in range(top, top + 64)]
        black = [p for p in points if screen.pixel(*p) == (0, 0, 0)]
        return len(black) == len(points), f"{len(black)} of the outline's {len(points)} pixels are black"

    def view_hidden(self, editor):
        screen = self.session.screenshot()
        client = editor.client(editor.main)
        shown = editor.describe(screen, editor.layout.view_cell(client, 2, 0))
        return shown != texture(FIRST), f"view cell (2, 0) still shows {shown}"

