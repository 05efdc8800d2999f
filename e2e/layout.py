"""Where things are in the terrain editors' windows, in pixels from the top-left corner
of a window's inside. The programs declare their layout in twips (15 to a pixel); the
toolbar's buttons and the menu bar are placed by Qt and were measured once on a
screenshot."""

from dataclasses import dataclass


@dataclass(frozen=True)
class EditorLayout:
    program: str
    # The main window's inside below the menu bar, whose height Qt chooses: the
    # menu bar is what the window has above it.
    central_size: tuple
    # Top-left corner of the frame that holds the tile view, in the central area.
    frame_origin: tuple
    # Folder of the texture pictures below the program folder.
    texture_folder: str
    # Centres of the toolbar's buttons by key, in the central area.
    toolbar: dict
    # "Quitter" in the first menu, separators not counted.
    quit_item: int

    # View cells lie on a 32-pixel pitch from (8, 16) in the frame; each is 33 × 32
    # pixels and its right neighbour covers its last column.
    cell_pitch = 32
    view_cell_origin = (8, 16)
    # The palette's cells lie on a 32-pixel pitch from the window's corner, 16 to a row.
    palette_columns = 16

    def menu_height(self, client_height):
        return client_height - self.central_size[1]

    def view_cell(self, client, column, row):
        """The visible 32 × 32 screen area of view cell (column, row)."""
        left, top, _, height = client
        x = left + self.frame_origin[0] + self.view_cell_origin[0] + self.cell_pitch * column
        y = top + self.menu_height(height) + self.frame_origin[1] + self.view_cell_origin[1] + self.cell_pitch * row
        return (x, y, self.cell_pitch, self.cell_pitch)

    def palette_cell(self, client, index):
        """The screen area of palette cell `index`: 33 × 33 pixels with its frame."""
        left, top, _, _ = client
        column, row = index % self.palette_columns, index // self.palette_columns
        return (left + self.cell_pitch * column, top + self.cell_pitch * row, self.cell_pitch + 1, self.cell_pitch + 1)

    def toolbar_button(self, client, key):
        left, top, _, height = client
        x, y = self.toolbar[key]
        return (left + x, top + self.menu_height(height) + y)

    def menu_title(self, client):
        """A point on the first menu's title, "Fichier" in both editors."""
        left, top, _, height = client
        return (left + 24, top + self.menu_height(height) // 2)


TOLVEK = EditorLayout(
    program="tolvek",
    central_size=(624, 504),
    frame_origin=(0, 32),
    texture_folder="data/editor",
    toolbar={"aze": (20, 15), "nouveau2": (53, 15), "ouvrir2": (86, 15), "souver2": (119, 15),
             "Terrain2": (159, 15), "Texte2": (192, 15), "lancer": (233, 15)},
    quit_item=5,
)

TOLVEK_LITE = EditorLayout(
    program="tolvek-lite",
    central_size=(425, 368),
    frame_origin=(0, 0),
    texture_folder="data",
    toolbar={},
    quit_item=3,
)

# The text panel of tolvek, in its frame (which lies where the tile view's frame does):
# buttons and text boxes at their declared twips.
TEXT_PANEL = {
    "Command2": (120 + 975 // 2, 480 + 255 // 2),  # Enregister, character file
    "Command1": (2280 + 975 // 2, 480 + 255 // 2),  # Enregister, script file
    "Command5": (2160 + 975 // 2, 3120 + 255 // 2),  # Charger, dialogue file
    "Command6": (3120 + 975 // 2, 3120 + 255 // 2),  # Enregister, dialogue file
    "Text1": (120 + 1935 // 2, 840 + 4575 // 2),  # character text
    "Text4": (2160 + 3015 // 2, 840 + 2055 // 2),  # script text
    "Text2": (2160 + 3015 // 2, 3840 + 1575 // 2),  # dialogue text
}


def text_panel_point(layout, client, control):
    left, top, _, height = client
    x, y = TEXT_PANEL[control]
    return (left + layout.frame_origin[0] + round(x / 15),
            top + layout.menu_height(height) + layout.frame_origin[1] + round(y / 15))


# The collision editor's "Sauver" button, at its declared twips in the window; its
# cells lie as the palette's do.
COLLISION_SAUVER = (round((120 + 1095 / 2) / 15), round((5880 + 255 / 2) / 15))
