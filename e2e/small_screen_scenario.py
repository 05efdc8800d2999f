"""The windows on a screen of 1600 × 1000 pixels, too low for brannicoskaro's palette
below its main window: every window lies whole on the screen, the palette docked beside
the main window without covering it, also after the main window is dragged, and also
when the window manager frames the windows late; tolvek's collision editor opens whole
on the screen over a main window near the screen's bottom."""

from brannicoskaro_scenario import MAIN_TITLE as TILE_MAP_TITLE, PALETTE_TITLE as TILE_PALETTE_TITLE
from editor import TerrainEditor
from layout import TOLVEK
from scenario import Scenario
from tolvek_scenario import COLLISION_ITEM, TERRAIN_MENU
from user import User

SCREEN = (0, 0, 1600, 1000)


def whole_on_screen(frame):
    left, top, width, height = frame
    return left >= SCREEN[0] and top >= SCREEN[1] and left + width <= SCREEN[2] and top + height <= SCREEN[3]


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class SmallScreenScenario(Scenario):
    name = "small-screen"
    executables = ("brannicoskaro", "tolvek")
    screen_size = SCREEN[2:]

    def play(self):
        self.step("start brannicoskaro: its palette docked beside the main window, both whole on the screen")
        tile_maps = User(self, "brannicoskaro", "BrannicOskaro")
        tile_maps.program.start()
        tile_maps.main = tile_maps.wait_window(TILE_MAP_TITLE, "the main window")
        palette = tile_maps.wait_window(TILE_PALETTE_TITLE, "the palette window")
        self.wait_for("the palette docked whole on the screen", lambda: self.docked(tile_maps.main, palette))
        first_sizes = self.sizes(tile_maps.main, palette)

        self.step("drag the main window 150 pixels down: the palette stays whole on the screen")
        left, top, width, _ = self.session.frame_rect(tile_maps.main)
        _, client_top, _, _ = tile_maps.client(tile_maps.main)
        grip = (left + width // 2, top + (client_top - top) // 2)
        self.session.drag(grip, (grip[0], grip[1] + 150))
        self.wait_for("the main window moved down",
                      lambda: (self.session.frame_rect(tile_maps.main)[1] >= top + 100,
                               f"its frame is {self.session.frame_rect(tile_maps.main)}"))
        self.wait_for("the palette docked whole on the screen", lambda: self.docked(tile_maps.main, palette))
        tile_maps.program.expected_running = False
        tile_maps.program.kill()

        self.step("start brannicoskaro while the window manager is busy: the windows as large, docked whole on the screen")
        with self.session.window_manager_stalled(1.5):
            tile_maps.program.start()
        tile_maps.main = tile_maps.wait_window(TILE_MAP_TITLE, "the main window")
        palette = tile_maps.wait_window(TILE_PALETTE_TITLE, "the palette window")
        self.wait_for("the windows as large as at the first start",
                      lambda: (self.sizes(tile_maps.main, palette) == first_sizes,
                               f"their sizes are {self.sizes(tile_maps.main, palette)}, at the first start {first_sizes}"))
        self.wait_for("the palette docked whole on the screen", lambda: self.docked(tile_maps.main, palette))
        tile_maps.program.expected_running = False
        tile_maps.program.kill()

        self.step("start tolvek, drag it near the screen's bottom, open the collision editor")
        terrains = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        terrains.start()
        left, top, width, height = self.session.frame_rect(terrains.main)
        _, client_top, _, _ = terrains.client(terrains.main)
        grip = (left + width // 2, top + (client_top - top) // 2)
        self.session.drag(grip, (grip[0], grip[1] + SCREEN[3] - 20 - top - height))
        self.wait_for("the main window near the screen's bottom",
                      lambda: (self.session.frame_rect(terrains.main)[1] > top,
                               f"its frame is {self.session.frame_rect(terrains.main)}"))
        terrains.menu(TERRAIN_MENU, COLLISION_ITEM)
        collision = terrains.wait_window("Colltion", "the collision editor")
        self.wait_for("the collision editor whole on the screen",
                      lambda: (whole_on_screen(self.session.frame_rect(collision)),
                               f"its frame is {self.session.frame_rect(collision)}"))
        terrains.quit()

    def sizes(self, *windows):
        return [frame and frame[2:] for frame in map(self.session.frame_rect, windows)]

    def docked(self, main_window, palette):
        main = self.session.frame_rect(main_window)
        docked = self.session.frame_rect(palette)
        if main is None or docked is None:
            return False, "a window has no frame"
        if not whole_on_screen(main) or not whole_on_screen(docked):
            return False, f"a window is not whole on the screen: the main window's frame is {main}, the palette's {docked}"
        if overlap(main, docked):
            return False, f"the palette's frame {docked} covers the main window's {main}"
        return True, None
