"""tolvek's text panel on the screen of the run (`--screen`): its three "Aide" buttons
clicked in turn each open their help window, where the window manager places new
windows, whole on the screen and leaving the panel's buttons free; then every button
of the panel clicked does what it should: the two project "Enregister" write the
character and script files, "Charger" and "Enregister" of "Paroles" read and write the
dialogue file, and each "Aide" brings its help window over the two others."""

import gamefiles
from editor import TerrainEditor
from layout import TOLVEK, text_panel_point
from scenario import Scenario

PROJECT = "aides"
FILE_MENU_NEW_PROJECT = 0
# The "Aide" buttons at their declared twips in the panel, and the windows they show.
HELP_BUTTONS = {
    "Command3": ((1080 + 975 // 2, 480 + 255 // 2), "Aide Personnage"),
    "Command7": ((3240 + 975 // 2, 480 + 255 // 2), "Aide Scripte"),
    "Command4": ((4080 + 975 // 2, 3120 + 255 // 2), "Aide Paroles"),
}
CHARACTERS = "5 6\n0"
SCRIPTS = "0"
SPEECH = "Au revoir."


class HelpWindowsScenario(Scenario):
    name = "help-windows"
    executables = ("tolvek",)

    def play(self):
        editor = TerrainEditor(self, TOLVEK, "Tolvek Editor")
        self.editor = editor
        screen = (0, 0, *self.session.screen_size)

        self.step(f"start tolvek, Nouveau Projet {PROJECT!r}, the text panel through the toolbar")
        editor.start()
        editor.menu(0, FILE_MENU_NEW_PROJECT)
        editor.answer_input_box(PROJECT, "Nom du projet.")
        editor.answer_input_box("3", "Largeur du terrain.")
        editor.answer_input_box("3", "Hauteur du terrain.")
        self.session.click(*editor.layout.toolbar_button(editor.client(editor.main), "Texte2"))
        self.wait_for("the text panel in place of the tile view", self.panel_shown)

        helps = {}
        for button, (_, title) in HELP_BUTTONS.items():
            self.step(f"click {button} \"Aide\": {title!r} opens whole on the screen")
            self.click(button)
            helps[button] = editor.wait_window(title, f"the help window of {button}")
            self.wait_for(f"{title!r} whole on the screen", lambda: self.whole(helps[button], title, screen))

        self.step("type the character text, click Command2 \"Enregister\": the character file written")
        self.type_into("Text1", CHARACTERS)
        self.click("Command2")
        self.expect_file(self.folder.file("data", PROJECT + ".per"), gamefiles.text_file(CHARACTERS))

        self.step("type the script text, click Command1 \"Enregister\": the script file written")
        self.type_into("Text4", SCRIPTS)
        self.click("Command1")
        self.expect_file(self.folder.file("data", PROJECT + ".scp"), gamefiles.text_file(SCRIPTS))

        self.step("click Command5 \"Charger\", add a line, click Command6 \"Enregister\": miren.txt read and "
                  "written back with the line")
        dialogue = self.folder.file("data", "parole", "miren.txt")
        with open(dialogue, "rb") as file:
            dialogue_bytes = file.read()
        self.click("Command5")
        self.click("Text2")
        self.session.key("ctrl+End")
        self.session.type("\n" + SPEECH)
        self.click("Command6")
        self.expect_file(dialogue, dialogue_bytes.removesuffix(b"\r\n") + gamefiles.text_file("\n" + SPEECH))

        for button, (_, title) in HELP_BUTTONS.items():
            self.step(f"click {button} \"Aide\": {title!r} over the two other help windows")
            self.click(button)
            self.wait_for(f"{title!r} over the others", lambda: (
                self.session.topmost(helps.values()) == helps[button],
                f"{self.session.window_title(self.session.topmost(helps.values()))!r} is over it"))

        # The new project's terrain has no file yet: Quitter asks about it. The help
        # windows may lie over the main window's menus: a click on it brings it up first.
        self.step("Quitter, the question on the new project answered Non: the end")
        editor.activate_main()
        editor.program.expected_running = False
        editor.menu(0, editor.layout.quit_item)
        question = editor.wait_window(editor.application_title, "the unsaved changes question")
        editor.wait_active(question, "the unsaved changes question")
        self.session.key("alt+n")
        editor.expect_end("Quitter answered Non")

    def point(self, control):
        client = self.editor.client(self.editor.main)
        if control in HELP_BUTTONS:
            left, top, _, height = client
            layout = self.editor.layout
            x, y = HELP_BUTTONS[control][0]
            return (left + layout.frame_origin[0] + round(x / 15),
                    top + layout.menu_height(height) + layout.frame_origin[1] + round(y / 15))
        return text_panel_point(self.editor.layout, client, control)

    def click(self, control):
        self.session.click(*self.point(control))

    def type_into(self, box, text):
        self.click(box)
        self.session.key("ctrl+a")
        self.session.type(text)

    def panel_shown(self):
        colour = self.session.screenshot().pixel(*self.point("Text1"))
        return colour == (255, 255, 255), f"the character text box's place shows {colour}"
