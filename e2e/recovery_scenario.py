"""Crash recovery worked as a user meets it: a file opened from the command line and
twenty edits of every undoable kind, then the program killed (SIGKILL) half a second
after the last one. Started again on the same file, it offers the unsaved edits back;
answered Récupérer (Recover), the view shows them, and the save writes the bytes the
edits give without a crash. Then an edit, another kill, and the file changed on disk
before the restart: the program says so, replays nothing and keeps the journal aside.
tolvek then does the same with a project: a cell painted, a line typed in its script
and one in a dialogue, killed, recovered as the project, and its files saved again."""

import glob
import os
import re
import time

import gamefiles
from brannicoskaro_scenario import MAIN_TITLE, PALETTE_TITLE, TileMapEditor
from editor import PALETTE_TITLE as TERRAIN_PALETTE_TITLE, TerrainEditor, texture, view_of
from layout import TOLVEK, TOLVEK_LITE, text_panel_point
from scenario import Scenario

RECOVER = "the question about the unsaved edits"


class History:
    """The states the program's undo history walks through, as the user expects them."""

    def __init__(self, start):
        self.states = [start]
        self.index = 0

    @property
    def now(self):
        return self.states[self.index]

    def change(self, edit):
        """A command that changes the state makes a step and drops what could be redone."""
        new = edit(self.now)
        if new != self.now:
            self.states = self.states[:self.index + 1] + [new]
            self.index += 1

    def undo(self):
        self.index -= 1

    def redo(self):
        self.index += 1


def painted(rows, cells, value):
    new = [list(row) for row in rows]
    for column, row in cells:
        new[row][column] = value
    return new


def rectangle(first, second):
    (c0, r0), (c1, r1) = first, second
    return [(c, r) for r in range(min(r0, r1), max(r0, r1) + 1) for c in range(min(c0, c1), max(c0, c1) + 1)]


def resized(rows, width, height):
    return [[rows[r][c] if r < len(rows) and c < len(rows[0]) else 0 for c in range(width)] for r in range(height)]


class RecoveryScenario(Scenario):
    """What the three programs share: the kill, the restart and the checks on the state
    folder. Subclasses make the edits and know what the screen and the file show."""

    # Four starts and some thirty looks at the screen, on a slow machine.
    time_limit = 150

    def journals(self, aside=False):
        pattern = os.path.join(self.session.state_folder, "*", "set-aside" if aside else "", "*.journal")
        return glob.glob(pattern)

    def kill(self, user, what):
        """Waits half a second after the last edit shown, then kills the program."""
        time.sleep(0.5)
        if not self.journals():
            self.fail(f"no journal in {self.session.state_folder} after {what}")
        user.program.expected_running = False
        user.program.kill()

    def answer(self, user, key, what):
        box = user.wait_window(user.application_title, what)
        user.wait_active(box, what)
        self.session.key(key)
        user.wait_closed(box, what)

    def expect_no_journal(self, what):
        self.wait_for(f"no journal left after {what}", lambda: (not self.journals(), f"{self.journals()} are left"))

    def play(self):
        user = self.user()
        path = os.path.join(self.work, "recovered " + self.file_name)
        self.write(path, self.start_state)
        user.program.arguments = [path]

        self.step(f"start {user.executable} on {self.file_name}, twenty edits of every undoable kind")
        self.start(user)
        history = History(self.start_state)
        self.edit(user, history)

        self.step("kill -9 half a second after the last edit, start again and answer recover")
        self.kill(user, "the edits")
        self.start(user, (self.recover_key, RECOVER))
        self.expect_state(user, history.now, "the recovered edits")

        self.step("save: the bytes the edits give without a crash; the journal ends")
        saved = os.path.join(self.work, "saved " + self.file_name)
        self.save(user, saved)
        self.expect_file(saved, self.bytes_of(history.now))
        self.expect_no_journal("the save")
        self.quit(user)

        self.step("an edit, kill -9, the file changed on disk: nothing replayed, the journal kept aside")
        self.start(user)
        after = self.edit_once(user, self.start_state)
        self.kill(user, "the edit")
        self.write(path, self.changed_state)
        self.start(user, ("Return", "the message that the file has changed"))
        self.expect_state(user, self.changed_state, "the changed file as it is on disk")
        self.expect_file(path, self.bytes_of(self.changed_state))
        if len(self.journals(aside=True)) != 1:
            self.fail(f"the journal is not kept aside in {self.session.state_folder}")
        if after == self.changed_state:
            self.fail("the edit before the kill changed nothing")
        self.quit(user)
        self.expect_no_journal("the quit")

    def write(self, path, state):
        with open(path, "wb") as file:
            file.write(self.bytes_of(state))


class TerrainRecoveryScenario(RecoveryScenario):
    file_name = "terrain.map"
    recover_key = "alt+r"
    start_state = [[0] * 6 for _ in range(4)]
    changed_state = [[5] * 6 for _ in range(4)]
    layout = TOLVEK
    title = "Tolvek Editor"
    save_item = 4  # Enregister Terrain
    terrain_menu, agrandir_item = 1, 4

    def user(self):
        return TerrainEditor(self, self.layout, self.title)

    def bytes_of(self, rows):
        return gamefiles.terrain_file(rows)

    def start(self, editor, answer=None):
        editor.start()
        if answer:
            self.answer(editor, *answer)

    def quit(self, editor):
        editor.wait_active(editor.main, "the main window")
        editor.quit()

    def expect_state(self, editor, rows, what):
        editor.expect_view(view_of(rows), what)

    def save(self, editor, path):
        editor.menu(0, self.save_item)
        editor.answer_file_dialog("Tolvek", path, "the save")

    def pick(self, editor, number):
        editor.click_palette(number)
        editor.expect_framed(editor.palette, [number], [], f"the palette to frame cell {number}")

    def keys(self, editor, key):
        editor.wait_active(editor.main, "the main window")
        self.session.key(key)

    def click(self, editor, history, cell, number):
        self.pick(editor, number)
        editor.click_view(*cell)
        history.change(lambda rows: painted(rows, [cell], number))
        editor.expect_view(view_of(history.now), f"view cell {cell} painted with {number}")

    def drag(self, editor, history, first, last, number):
        self.pick(editor, number)
        centre = lambda cell: tuple(a + b // 2 for a, b in zip(editor.layout.view_cell(editor.client(editor.main), *cell)[:2], (32, 32)))
        self.session.drag(centre(first), centre(last))
        history.change(lambda rows: painted(rows, rectangle(first, last), number))
        editor.expect_view(view_of(history.now), f"the drag from {first} to {last} painted with {number}")

    def undo(self, editor, history):
        self.keys(editor, "ctrl+z")
        history.undo()
        editor.expect_view(view_of(history.now), "the step taken back")

    def redo(self, editor, history):
        self.keys(editor, "ctrl+y")
        history.redo()
        editor.expect_view(view_of(history.now), "the step done again")

    def fill(self, editor, history, first, second, number):
        self.pick(editor, number)
        editor.click_view(*first, button=3)
        editor.click_view(*second, button=3)
        self.fill_selection(editor)
        history.change(lambda rows: painted(rows, rectangle(first, second), number))
        editor.expect_view(view_of(history.now), f"the rectangle {first}..{second} filled with {number}")

    def fill_selection(self, editor):
        self.keys(editor, "F2")

    def resize(self, editor, history, width, height):
        editor.menu(self.terrain_menu, self.agrandir_item)
        editor.answer_input_box(str(width), "Largeur du terrain.")
        editor.answer_input_box(str(height), "Hauteur du terrain.")
        history.change(lambda rows: resized(rows, width, height))
        editor.expect_view(view_of(history.now), f"the terrain made {width} × {height}")

    def edit(self, editor, history):
        self.click(editor, history, (0, 0), 17)
        self.drag(editor, history, (1, 0), (4, 0), 68)
        self.undo(editor, history)
        self.redo(editor, history)
        self.fill(editor, history, (0, 1), (2, 2), 34)
        self.click(editor, history, (5, 3), 51)
        self.drag(editor, history, (0, 3), (3, 3), 51)
        self.undo(editor, history)
        self.click(editor, history, (3, 1), 17)
        self.undo(editor, history)
        self.undo(editor, history)
        self.redo(editor, history)
        self.last_edits(editor, history)
        self.drag(editor, history, (1, 3), (4, 3), 34)
        self.undo(editor, history)
        self.click(editor, history, (2, 3), 17)

    def last_edits(self, editor, history):
        self.resize(editor, history, 7, 5)
        self.click(editor, history, (6, 4), 68)
        self.fill(editor, history, (4, 2), (6, 4), 68)
        self.undo(editor, history)
        self.redo(editor, history)

    def edit_once(self, editor, rows):
        history = History(rows)
        self.click(editor, history, (1, 1), 17)
        return history.now


def terrain_rows(data):
    """The rows of texture numbers of a terrain file's bytes."""
    numbers = [int(n) for n in re.findall(rb"-?\d+", data)]
    width, height = numbers[0], numbers[1]
    return [numbers[2 + width * r:2 + width * (r + 1)] for r in range(height)]


class TolvekRecoveryScenario(TerrainRecoveryScenario):
    name = "tolvek-recovery"
    executables = ("tolvek",)
    copier_item, coller_item = 0, 1
    # Four more starts for the project.
    time_limit = 240
    sauver_projet_item = 2
    script_line = "2 2 2 miren.txt 0 0"
    speech = "Au revoir."

    def play(self):
        super().play()
        self.play_project()

    def start_project(self, user, answer=None):
        """A start on the project, whose caption names it once it is open."""
        user.program.start()
        user.main = user.wait_window("Vardune - maison1", "the main window with the project open")
        user.palette = user.wait_window(TERRAIN_PALETTE_TITLE, "the palette window")
        if answer:
            self.answer(user, *answer)
        user.wait_window("Vardune - maison1", "the caption naming the project")

    def play_project(self):
        user = self.user()
        project = self.folder.file("data", "maison1.map")
        script = self.folder.file("data", "maison1.scp")
        dialogue = self.folder.file("data", "parole", "miren.txt")
        originals = {path: open(path, "rb").read() for path in (project, script, dialogue)}
        user.program.arguments = [project]

        self.step("maison1: a cell painted, a line typed in Scripte Terrain and one in a loaded dialogue, kill -9")
        self.start_project(user)
        rows = terrain_rows(originals[project])
        self.pick(user, 17)
        user.click_view(0, 0)
        user.expect_view({(0, 0): texture(17)}, "view cell (0, 0) painted with 17")
        rows = painted(rows, [(0, 0)], 17)
        panel = lambda control: text_panel_point(user.layout, user.client(user.main), control)
        self.session.click(*user.layout.toolbar_button(user.client(user.main), "Texte2"))
        self.session.click(*panel("Text4"))
        self.session.key("ctrl+End")
        self.session.type("\n" + self.script_line)
        self.session.click(*panel("Command5"))
        self.session.click(*panel("Text2"))
        self.session.key("ctrl+End")
        self.session.type("\n" + self.speech)
        self.kill(user, "the project's edits")

        self.step("start again on maison1, recover: the caption names the project, Sauver Projet writes its files")
        self.start_project(user, (self.recover_key, RECOVER))
        user.expect_view({(0, 0): texture(17)}, "the painted cell recovered")
        user.menu(0, self.sauver_projet_item)
        self.expect_file(project, gamefiles.terrain_file(rows))
        self.expect_file(script, originals[script].removesuffix(b"\r\n") + gamefiles.text_file("\n" + self.script_line))

        self.step("Quitter asks about the dialogue; Oui saves it with its typed line")
        user.wait_active(user.main, "the main window")
        user.menu(0, user.layout.quit_item)
        question = user.wait_window(user.application_title, "the question about the dialogue")
        user.wait_active(question, "the question about the dialogue")
        user.program.expected_running = False
        self.session.key("alt+o")
        user.expect_end("the question answered Oui")
        self.expect_file(dialogue, originals[dialogue].removesuffix(b"\r\n") + gamefiles.text_file("\n" + self.speech))
        self.expect_no_journal("the end")

    def select(self, editor, first, second):
        editor.click_view(*first, button=3)
        editor.click_view(*second, button=3)

    def fill_extra(self, editor, history, first, second, number):
        """Remplir Selection Extra (F3): the block of the texture sheet from the texture."""
        self.pick(editor, number)
        self.select(editor, first, second)
        self.keys(editor, "F3")
        (c0, r0), (c1, r1) = first, second

        def block(rows):
            new = [list(row) for row in rows]
            for c, r in rectangle(first, second):
                new[r][c] = number + (c - min(c0, c1)) + 16 * (r - min(r0, r1))
            return new

        history.change(block)
        editor.expect_view(view_of(history.now), f"the rectangle {first}..{second} filled from the sheet at {number}")

    def copy_and_paste(self, editor, history, source, target):
        """Copier of the cells from `source`, Coller into as many from `target`."""
        (c0, r0), (c1, r1) = source
        self.select(editor, (c0, r0), (c1, r1))
        editor.menu(self.terrain_menu, self.copier_item)
        (t0, u0) = target
        self.select(editor, (t0, u0), (t0 + c1 - c0, u0 + r1 - r0))
        editor.menu(self.terrain_menu, self.coller_item)

        def pasted(rows):
            new = [list(row) for row in rows]
            for c, r in rectangle((c0, r0), (c1, r1)):
                new[u0 + r - r0][t0 + c - c0] = rows[r][c]
            return new

        history.change(pasted)
        editor.expect_view(view_of(history.now), f"the cells from {source[0]} pasted at {target}")

    def last_edits(self, editor, history):
        super().last_edits(editor, history)
        self.fill_extra(editor, history, (0, 4), (2, 4), 17)
        self.copy_and_paste(editor, history, ((0, 0), (1, 0)), (5, 0))


class LiteRecoveryScenario(TerrainRecoveryScenario):
    name = "tolvek-lite-recovery"
    executables = ("tolvek-lite",)
    layout = TOLVEK_LITE
    title = "Quillon"
    save_item = 2  # Enregister Sous

    def fill_selection(self, editor):
        """The reduced build fills at the second corner."""

    def last_edits(self, editor, history):
        self.click(editor, history, (5, 2), 68)
        self.fill(editor, history, (3, 2), (5, 3), 68)
        self.undo(editor, history)
        self.redo(editor, history)
        self.click(editor, history, (4, 0), 34)


class BrannicoskaroRecoveryScenario(RecoveryScenario):
    name = "brannicoskaro-recovery"
    executables = ("brannicoskaro",)
    file_name = "map.map"
    recover_key = "alt+r"
    columns, lines = 8, 6
    start_state = tuple(((0, 0),) * 8 for _ in range(6))
    changed_state = tuple(((2, 1),) * 8 for _ in range(6))

    def user(self):
        return TileMapEditor(self)

    def bytes_of(self, blocks):
        text = f"{len(blocks[0])}\r\n{len(blocks)}\r\n" + "".join("".join("%X%X" % b for b in row) + "\r\n" for row in blocks)
        return text.encode()

    def start(self, editor, answer=None):
        if not answer:
            editor.start()
            return
        # The question comes before the windows take their places, and may hide the canvas.
        editor.program.start()
        editor.main = editor.wait_window(MAIN_TITLE, "the main window")
        self.answer(editor, *answer)
        editor.palette = editor.wait_window(PALETTE_TITLE, "the palette window")
        editor.canvas_top = self.wait_for("the map canvas below the menu bar", editor.find_canvas)

    def quit(self, editor):
        editor.wait_active(editor.main, "the main window")
        editor.menu(0, 5)
        question = editor.wait_window(editor.application_title, "the question 'Do you want to save before quitting ?'")
        editor.wait_active(question, "the question before quitting")
        editor.program.expected_running = False
        self.session.key("alt+n")
        editor.expect_end("Quit answered No")

    def expect_state(self, editor, blocks, what):
        expected = {(c, r): block for r, row in enumerate(blocks) for c, block in enumerate(row)}
        editor.expect_cells(expected, 32, what)

    def save(self, editor, path):
        editor.menu(0, 4)
        editor.answer_file_dialog("Select a map ...", path, "Save as ...")

    def change(self, editor, history, cells, block, what):
        history.change(lambda blocks: tuple(tuple(block if (c, r) in cells else b for c, b in enumerate(row))
                                            for r, row in enumerate(blocks)))
        self.expect_state(editor, history.now, what)

    def pick(self, editor, block):
        editor.pick(block)
        editor.expect_preview(block)

    def click(self, editor, history, cell, block):
        self.pick(editor, block)
        editor.click_cell(cell)
        self.change(editor, history, [cell], block, f"map cell {cell} painted with block {block}")

    def drag(self, editor, history, first, last, block):
        self.pick(editor, block)
        self.session.drag(editor.cell_middle(first), editor.cell_middle(last))
        self.change(editor, history, rectangle(first, last), block, f"the drag from {first} to {last}")

    def fill(self, editor, history, first, second, block):
        self.pick(editor, block)
        editor.click_cell(first, button=3)
        editor.click_cell(second, button=3)
        self.keys(editor, "F2")
        self.change(editor, history, rectangle(first, second), block, f"the rectangle {first}..{second} filled")

    def keys(self, editor, key):
        editor.wait_active(editor.main, "the main window")
        self.session.key(key)

    def undo(self, editor, history):
        self.keys(editor, "alt+BackSpace")
        history.undo()
        self.expect_state(editor, history.now, "the step taken back")

    def redo(self, editor, history):
        self.keys(editor, "ctrl+y")
        history.redo()
        self.expect_state(editor, history.now, "the step done again")

    def edit(self, editor, history):
        self.click(editor, history, (0, 0), (1, 1))
        self.drag(editor, history, (1, 0), (5, 0), (4, 6))
        self.undo(editor, history)
        self.redo(editor, history)
        self.fill(editor, history, (2, 2), (4, 3), (3, 2))
        self.click(editor, history, (7, 5), (1, 1))
        self.drag(editor, history, (0, 5), (4, 5), (2, 3))
        self.undo(editor, history)
        self.click(editor, history, (6, 1), (4, 6))
        self.undo(editor, history)
        self.undo(editor, history)
        self.redo(editor, history)
        self.fill(editor, history, (5, 2), (7, 4), (1, 1))
        self.undo(editor, history)
        self.redo(editor, history)
        self.click(editor, history, (0, 4), (3, 2))
        self.drag(editor, history, (1, 4), (3, 4), (2, 3))
        self.undo(editor, history)
        self.click(editor, history, (3, 1), (2, 3))
        self.click(editor, history, (7, 0), (3, 2))

    def edit_once(self, editor, blocks):
        history = History(blocks)
        self.click(editor, history, (1, 1), (4, 6))
        return history.now
