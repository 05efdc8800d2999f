"""brannicoskaro started on the screen of the run (`--screen`): on 1280 × 1024 the main
window and its palette fit neither one below the other nor side by side, so the main
window starts lower and the palette docks below it; on 1920 × 1200 both keep their
sizes. Either way the palette lies whole on the screen, covering none of the main
window and covered by none of it, and a click on a block of each of its rows makes that
block the current tile, block (1, 0) first. Dragged 150 pixels down, the main window
leaves the palette no place apart from it: the palette lies over it, also once a click
on a map cell has raised the main window."""

import pictures
from brannicoskaro_scenario import BLOCK, TileMapEditor
from scenario import Scenario
from small_screen_scenario import overlap

# The main window's declared inside, 12735 × 10740 twips.
DECLARED = (849, 716)


class TileMapPaletteScenario(Scenario):
    name = "tile-map-palette"
    executables = ("brannicoskaro",)

    def play(self):
        editor = TileMapEditor(self)
        screen = (0, 0, *self.session.screen_size)

        self.step("start brannicoskaro: the palette docked below the main window, both whole on the screen")
        editor.start()
        self.wait_for("both windows whole on the screen, apart", lambda: self.apart(editor, screen))
        self.wait_for("the main window at its declared size, or lower where the palette needs the room",
                      lambda: self.sized_for(editor, screen))
        self.wait_for("the palette window to show defaut.bmp", editor.shows_palette)

        rows = editor.palette_picture.height // BLOCK
        columns = editor.palette_picture.width // BLOCK
        previous = None
        for row in range(rows):
            block = self.block_unlike(editor, previous, row, columns)
            self.step(f"click block {block} of palette row {row}: it becomes the current tile")
            editor.pick(block)
            editor.expect_preview(block)
            previous = block

        self.step("drag the main window 150 pixels down: the palette whole on the screen, over the main window")
        left, top, width, _ = self.session.frame_rect(editor.main)
        _, client_top, _, _ = editor.client(editor.main)
        grip = (left + width // 2, top + (client_top - top) // 2)
        self.session.drag(grip, (grip[0], grip[1] + 150))
        self.wait_for("the main window moved down",
                      lambda: (self.session.frame_rect(editor.main)[1] >= top + 100,
                               f"its frame is {self.session.frame_rect(editor.main)}"))
        self.wait_for("the palette whole on the screen", lambda: self.whole(editor.palette, "palette", screen))
        for block in [(1, 0), (2, 0)]:
            self.step(f"click map cell (0, 0), then block {block}: it becomes the current tile")
            editor.click_cell((0, 0))
            editor.pick(block)
            editor.expect_preview(block)

    def block_unlike(self, editor, previous, row, columns):
        """A block of the row, from column 1 on, that the preview cannot confuse with the
        block picked before it."""
        for column in list(range(1, columns)) + [0]:
            if previous is None:
                return (column, row)
            picture = editor.block((column, row))
            if pictures.difference(picture, (0, 0, picture.width, picture.height), editor.block(previous)) > 1.0:
                return (column, row)
        self.fail(f"every block of palette row {row} looks like block {previous}")

    def apart(self, editor, screen):
        main = self.session.frame_rect(editor.main)
        palette = self.session.frame_rect(editor.palette)
        if main is None or palette is None:
            return False, "a window has no frame"
        for window, name in ((editor.main, "main window"), (editor.palette, "palette")):
            whole, why = self.whole(window, name, screen)
            if not whole:
                return False, why
        if overlap(main, palette):
            return False, f"the palette's frame {palette} meets the main window's {main}"
        return True, None

    def sized_for(self, editor, screen):
        """Declared where the two fit below or beside each other at that size, else as
        wide and lower."""
        main = self.session.frame_rect(editor.main)
        inside = editor.client(editor.main)
        palette = self.session.frame_rect(editor.palette)
        declared_frame = (DECLARED[0] + main[2] - inside[2], DECLARED[1] + main[3] - inside[3])
        room = declared_frame[1] + palette[3] <= screen[3] or declared_frame[0] + palette[2] <= screen[2]
        size = tuple(inside[2:])
        expected = "its declared" if room else "a lower"
        good = size == DECLARED if room else size[0] == DECLARED[0] and size[1] < DECLARED[1]
        return good, f"its inside is {size[0]} × {size[1]}, where {expected} size {DECLARED} was expected"
