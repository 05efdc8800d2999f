"""brannicoskaro in a program folder where "temp.bmp", the picture of the current tile,
cannot be written (it is a folder there): the first pick says so once, and picking and
painting go on with the tile picked."""

import os

from brannicoskaro_scenario import FIRST, SECOND, TileMapEditor
from scenario import Scenario

PICKS = [FIRST, SECOND, (2, 3)]
APPLICATION_TITLE = "BrannicOskaro"


class UnwritableScratchScenario(Scenario):
    name = "unwritable-scratch"
    executables = ("brannicoskaro",)

    def play(self):
        editor = TileMapEditor(self)
        os.mkdir(self.folder.file("temp.bmp"))

        self.step("start brannicoskaro, pick a block: one warning")
        editor.start()
        editor.pick(PICKS[0])
        warning = editor.wait_window(APPLICATION_TITLE, "the warning about temp.bmp")
        editor.wait_active(warning, "the warning about temp.bmp")
        self.session.key("Return")
        editor.wait_closed(warning, "the warning about temp.bmp")
        editor.expect_preview(PICKS[0])

        self.step("pick two more blocks and paint with the last: no other warning")
        for block in PICKS[1:]:
            editor.pick(block)
            editor.expect_preview(block)
            if self.session.windows(APPLICATION_TITLE):
                self.fail(f"the warning came again at the pick of block {block}")
        editor.click_cell((1, 1))
        editor.expect_cells({(1, 1): PICKS[-1]}, 32, f"map cell (1, 1) painted with block {PICKS[-1]}")
