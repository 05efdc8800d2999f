"""tolvek-lite worked as a user does: paint, fill a rectangle at the second right click,
take the fill back and do it again, a bucket fill chosen in Outils taken back and done
again, save the terrain through the file dialog and open it after a restart."""

import os

import gamefiles
from editor import TerrainEditor, texture, view_of
from layout import TOLVEK_LITE
from scenario import Scenario

FIRST, SECOND = 17, 34
START = [[0, 0, 0], [0, 0, 0], [0, 0, 0]]
# Cell (0, 2) painted with FIRST; the rectangle (1, 0)..(2, 1) filled with SECOND.
PAINTED = [[0, SECOND, SECOND], [0, SECOND, SECOND], [FIRST, 0, 0]]
# The bucket at (0, 0): the two cells of p0.bmp joined to it, not the two beyond FIRST.
BUCKETED = [[SECOND, SECOND, SECOND], [SECOND, SECOND, SECOND], [FIRST, 0, 0]]
OUTILS_MENU, POT_DE_PEINTURE_ITEM = 2, 1
FILE_MENU = {"Ouvrir": 1, "Enregister Sous": 2}


class LiteScenario(Scenario):
    name = "tolvek-lite"
    executables = ("tolvek-lite",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK_LITE, "Quillon")
        terrain_path = os.path.join(self.work, "lite.map")

        self.step("start tolvek-lite")
        editor.start()
        editor.expect_view(view_of(START), "the start view: p0.bmp over the 3 × 3 terrain, black.bmp beyond it")
        editor.expect_palette({0: texture(0), FIRST: texture(FIRST), 79: texture(79)}, "the palette's 80 textures")

        self.step(f"click palette cell {FIRST}, paint view cell (0, 2)")
        editor.click_palette(FIRST)
        editor.expect_framed(editor.palette, [FIRST], [0], f"the palette to frame cell {FIRST}")
        editor.click_view(0, 2)
        editor.expect_view({(0, 2): texture(FIRST)}, f"view cell (0, 2) painted with {FIRST}")

        self.step(f"click palette cell {SECOND}, right clicks on (2, 1) and (1, 0): the rectangle fills at once")
        editor.click_palette(SECOND)
        editor.click_view(2, 1, button=3)
        editor.expect_view(view_of([[0, 0, 0], [0, 0, 0], [FIRST, 0, 0]]), "nothing filled at the first corner")
        editor.click_view(1, 0, button=3)
        editor.expect_view(view_of(PAINTED), "the rectangle filled at the second corner")

        self.step("Ctrl+Z takes the fill back, Ctrl+Y does it again")
        editor.wait_active(editor.main, "the main window")
        self.session.key("ctrl+z")
        editor.expect_view(view_of([[0, 0, 0], [0, 0, 0], [FIRST, 0, 0]]), "the rectangle's old pictures")
        self.session.key("ctrl+y")
        editor.expect_view(view_of(PAINTED), "the rectangle filled again")

        self.step("Outils > Pot de peinture, a click on (0, 0); Ctrl+Z takes the fill back, Ctrl+Y does it again")
        editor.menu(OUTILS_MENU, POT_DE_PEINTURE_ITEM)
        editor.click_view(0, 0)
        editor.expect_view(view_of(BUCKETED), "the cells joined to (0, 0) filled")
        editor.wait_active(editor.main, "the main window")
        self.session.key("ctrl+z")
        editor.expect_view(view_of(PAINTED), "the bucket fill taken back")
        self.session.key("ctrl+y")
        editor.expect_view(view_of(BUCKETED), "the bucket fill done again")

        editor.save_and_open_again(FILE_MENU, "Enregister Sous", "Ouvrir", terrain_path, gamefiles.terrain_file(BUCKETED),
            view_of(START), view_of(BUCKETED))

        self.step("Quitter")
        editor.quit()
