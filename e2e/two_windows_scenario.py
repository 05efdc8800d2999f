"""Two tolvek windows on one terrain, as two people or one person with two windows work:
each opens the file, the second paints a cell, the first paints two and saves. The
second, which holds unsaved changes, asks whether to read the file again; answered
Garder les miennes, it keeps its cell, and its save then asks before writing over the
first's work: answered Non, the file keeps the first's bytes."""

import os

import gamefiles
from editor import MAIN_TITLE, PALETTE_TITLE, TerrainEditor, texture, view_of
from layout import TOLVEK
from recovery_scenario import painted
from scenario import Scenario

START = [[0] * 6 for _ in range(4)]
FIRST, SECOND = 3, 7
FIRST_CELLS = [(1, 0), (2, 0)]
SECOND_CELL = (0, 2)
SAVE_ITEM = 4  # Enregister Terrain
# Where the windows' frames go: the first's at the top of the screen, the second's below.
PLACES = {"main": ((0, 0), (0, 600)), "palette": ((660, 0), (660, 600))}


class TwoWindowsScenario(Scenario):
    name = "tolvek-two-windows"
    executables = ("tolvek",)

    def play(self):
        path = os.path.join(self.work, "shared terrain.map")
        os.makedirs(self.work, exist_ok=True)
        with open(path, "wb") as file:
            file.write(gamefiles.terrain_file(START))
        first = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        second = TerrainEditor(self, TOLVEK, "Tolvek Editor")

        self.step("start two tolvek on the same terrain, the second's windows moved below the first's")
        first.program.arguments = [path]
        first.start()
        first.expect_view(view_of(START), "the terrain in the first window")
        second.program.arguments = [path]
        second.program.start()
        second.main = second.wait_window(MAIN_TITLE, "the second main window", (first.main,))
        second.palette = second.wait_window(PALETTE_TITLE, "the second palette window", (first.palette,))
        # Each window is moved before it is covered by another moved.
        self.move_to(second.palette, PLACES["palette"][1], "the second palette")
        self.move_to(second.main, PLACES["main"][1], "the second main window")
        self.move_to(first.main, PLACES["main"][0], "the first main window")
        self.move_to(first.palette, PLACES["palette"][0], "the first palette")
        second.expect_view(view_of(START), "the terrain in the second window")

        self.step(f"the second paints view cell {SECOND_CELL}, the first paints {FIRST_CELLS} and saves over the file")
        ours = painted(START, [SECOND_CELL], SECOND)
        self.paint(second, [SECOND_CELL], SECOND, ours)
        theirs = painted(START, FIRST_CELLS, FIRST)
        self.paint(first, FIRST_CELLS, FIRST, theirs)
        self.save_over(first, path, "the first window's save")
        self.expect_file(path, gamefiles.terrain_file(theirs))

        self.step("the second asks whether to read the changed file again: Garder les miennes")
        question = second.wait_window(second.application_title, "the question about the terrain changed on the disk")
        second.wait_active(question, "the question about the terrain changed on the disk")
        self.session.key("alt+g")
        second.wait_closed(question, "the question about the terrain changed on the disk")
        second.expect_view(view_of(ours), "the second window's own terrain, kept")

        self.step("the second saves: it asks before writing over the first's work; Non writes nothing")
        self.save_over(second, path, "the second window's save")
        check = second.wait_window(second.application_title, "the question before writing over the changed file")
        second.wait_active(check, "the question before writing over the changed file")
        self.session.key("alt+n")
        second.wait_closed(check, "the question before writing over the changed file")
        second.expect_view(view_of(ours), "the second window's terrain after Non")
        self.expect_file(path, gamefiles.terrain_file(theirs))

        self.step("quit both: the first has nothing unsaved, the second's question answered Non")
        first.activate_main()
        first.quit()
        second.activate_main()
        second.program.expected_running = False
        second.menu(0, second.layout.quit_item)
        box = second.wait_window(second.application_title, "the question about the second's unsaved changes")
        second.wait_active(box, "the question about the second's unsaved changes")
        self.session.key("alt+n")
        second.expect_end("Quitter answered Non")
        self.expect_file(path, gamefiles.terrain_file(theirs))

    def move_to(self, window, place, what):
        """Drags the window by its title bar until its frame's corner is at `place`."""
        left, top, width, _ = self.session.frame_rect(window)
        _, client_top, _, _ = self.session.client_rect(window)
        grip = (left + width // 2, top + (client_top - top) // 2)
        self.session.drag(grip, (grip[0] - left + place[0], grip[1] - top + place[1]))

        def moved():
            frame = self.session.frame_rect(window)
            return frame[:2] == tuple(place), f"{what}'s frame is at {frame[:2]}"

        self.wait_for(f"{what} moved to {place}", moved)

    def paint(self, editor, cells, number, expected):
        editor.click_palette(number)
        editor.expect_framed(editor.palette, [number], [], f"the palette to frame cell {number}")
        for cell in cells:
            editor.click_view(*cell)
        editor.expect_view(view_of(expected), f"{cells} painted with {number}")

    def save_over(self, editor, path, what):
        """Enregister Terrain onto the existing file: the dialog's own question answered Oui."""
        editor.menu(0, SAVE_ITEM)
        dialog = editor.wait_window("Tolvek", f"the file dialog of {what}")
        editor.wait_active(dialog, f"the file dialog of {what}")
        self.session.type(path)
        self.session.key("Return")
        replace = editor.wait_window("Tolvek", f"the dialog's question whether to replace the file in {what}", (dialog,))
        editor.wait_active(replace, f"the dialog's question in {what}")
        self.session.key("alt+o")
        editor.wait_closed(dialog, f"the file dialog of {what}")
