"""Each window program run from an installed suite (`run.py --installed BIN`), on a game
folder that the installed `tolvek-cli init` made: started with --game, then with a file
of the user's own on its command line, as a desktop launcher starts it."""

import os
import subprocess

import gamefiles
from brannicoskaro_scenario import FILE_MENU as MAP_FILE_MENU
from brannicoskaro_scenario import TileMapEditor, code
from editor import TerrainEditor, view_of
from layout import TOLVEK, TOLVEK_LITE
from scenario import Scenario, ScenarioFailure

START = [[0, 0, 0], [0, 0, 0], [0, 0, 0]]
# Textures of the reduced build's set too.
TERRAIN = [[17, 34, 5], [60, 0, 79]]
# Blocks of the palette picture by (column, row).
MAP = {(0, 0): (1, 1), (1, 0): (4, 6), (0, 1): (2, 3), (1, 1): (0, 0)}


class InstalledSuite:
    """The installed programs of a bin folder, and the game folder they work on, made
    by the installed `tolvek-cli init`. Programs start in a folder of their own, with a
    private settings folder, so that nothing but --game or the file can lead them to
    the game."""

    def __init__(self, bin_folder, temporary):
        self.bin_folder = bin_folder
        self.path = os.path.join(temporary, "game")
        # The expected pictures are the game folder's own.
        self.source = self.path
        self.home = os.path.join(temporary, "home")
        os.makedirs(os.path.join(self.home, "config"))
        result = subprocess.run([self.program("tolvek-cli"), "init", self.path], capture_output=True, timeout=30)
        if result.returncode != 0:
            raise ScenarioFailure(f"tolvek-cli init {self.path} failed with exit code {result.returncode}: "
                                  f"{result.stderr.decode(errors='replace').strip()}")

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def program(self, executable):
        return os.path.join(self.bin_folder, executable)

    def working_folder(self):
        return self.home

    def environment(self, session_environment):
        return {**session_environment, "HOME": self.home, "XDG_CONFIG_HOME": os.path.join(self.home, "config")}


class InstalledTerrainEditorScenario(Scenario):
    layout = None
    application_title = ""

    def play(self):
        editor = TerrainEditor(self, self.layout, self.application_title)
        executable = self.layout.program
        self.step(f"{executable} --game on the game folder that tolvek-cli init made")
        editor.program.arguments = ["--game", self.folder.path]
        editor.start()
        editor.expect_view(view_of(START), "the start view: the game folder's p0.bmp over the 3 × 3 terrain")
        editor.quit()

        terrain_path = os.path.join(self.work, "mine.map")
        with open(terrain_path, "wb") as file:
            file.write(gamefiles.terrain_file(TERRAIN))
        self.step(f"{executable} {terrain_path}: a terrain of the user's own, opened at start")
        editor.program.arguments = [terrain_path]
        editor.start()
        editor.expect_view(view_of(TERRAIN), "the terrain of the command line in the game folder's textures")
        editor.quit()


class InstalledTolvekScenario(InstalledTerrainEditorScenario):
    name = "installed-tolvek"
    executables = ("tolvek", "tolvek-cli")
    layout = TOLVEK
    application_title = "Tolvek Editor"


class InstalledLiteScenario(InstalledTerrainEditorScenario):
    name = "installed-tolvek-lite"
    executables = ("tolvek-lite", "tolvek-cli")
    layout = TOLVEK_LITE
    application_title = "Quillon"


class InstalledBrannicoskaroScenario(Scenario):
    name = "installed-brannicoskaro"
    executables = ("brannicoskaro", "tolvek-cli")

    def play(self):
        editor = TileMapEditor(self)
        self.step("brannicoskaro --game on the game folder that tolvek-cli init made")
        editor.program.arguments = ["--game", self.folder.path]
        editor.start()
        self.wait_for("the palette window to show the game folder's defaut.bmp", editor.shows_palette)
        self.quit(editor)

        map_path = os.path.join(self.work, "mine.map")
        with open(map_path, "wb") as file:
            file.write(b"2\r\n2\r\n" + b"".join(code(MAP[(0, r)]).encode() + code(MAP[(1, r)]).encode() + b"\r\n"
                                               for r in range(2)))
        self.step(f"brannicoskaro {map_path}: a map of the user's own, opened at start")
        editor.program.arguments = [map_path]
        editor.start()
        editor.expect_cells(MAP, 32, "the map of the command line in the blocks of the game folder's palette")
        self.quit(editor)

    def quit(self, editor):
        """Quit, whose question is asked at every quit, answered No."""
        editor.program.expected_running = False
        editor.menu(0, MAP_FILE_MENU["Quit"])
        question = editor.wait_window(editor.application_title, "the question 'Do you want to save before quitting ?'")
        editor.wait_active(question, "the question before quitting")
        self.session.key("alt+n")
        editor.expect_end("Quit answered No")
