/*
 * Drives the project commands of the editor's form (new, open, save and the text panel's buttons)
 * and checks what they leave on disk, in the document, in the view and in the messages. Each test
 * first scripts the user's answers on the platform double, then calls the command, which takes
 * them as it asks. The answers therefore have to be in place before the call. Paths go through
 * dataFile(), so reads and writes stay in the test's program folder. The cases run from byte-exact
 * saves and round trips to refused terrains, saves that fail in part and names that are no plain
 * file names.
 */
#include "editorfixture.h"
#include "textpanel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using platform::MessageAnswer;

// The constructor starts the editor, so a test body finds a form ready with its 3 by 3 terrain and
// can script answers at once.
class Projects : public EditorTest {
protected:
    Projects() { start(); }

    // Answers are given in the order the command asks for them: name, width, height. They are
    // text, as the user types them, and the command does the parsing.
    void newProject(const QString& name, const QString& width, const QString& height)
    {
        platform.answerInput(name);
        platform.answerInput(width);
        platform.answerInput(height);
        form->Nouveau();
    }

    std::string dataFile(const std::string& name) const { return programFile("data/" + name); }

    // Every file and folder of the program folder, with the bytes of each file.
    std::map<std::string, std::string> programFolderContents() const
    {
        // Keyed by path, so two snapshots compare equal whatever order the folder is walked in. A
        // file added, removed or changed makes them differ.
        std::map<std::string, std::string> contents;
        // Folders get an entry too, so that a command which only created an empty folder would
        // still be noticed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            contents[entry.path().string()] = entry.is_regular_file() ? readBytes(entry.path().string()) : "folder";
        return contents;
    }
};

TEST_F(Projects, NewAndSaveWriteTheThreeFilesByteForByte)
{
    newProject("maison1", "4", "3");
    form->SauverProjet();
    // Each cell takes three characters, so a row of 4 is 12 plus the line break, 14 bytes. The
    // header is 3 + 11 + 5 = 19 bytes, and 19 + 3 * 14 gives the 61 checked below.
    const std::string row = " 0  0  0  0 \r\n";
    EXPECT_EQ(readBytes(dataFile("maison1.map")), " 4 " + std::string(11, ' ') + " 3 \r\n" + row + row + row);
    EXPECT_EQ(readBytes(dataFile("maison1.map")).size(), 61u);
    EXPECT_EQ(readBytes(dataFile("maison1.per")), "8 8\r\n0\r\n");
    EXPECT_EQ(readBytes(dataFile("maison1.scp")), "1\r\n0 0 3 terrain 0 0\r\n");
    // A scroll bar ends at the last column or row, counted from 0: width 4 gives 3 and height 3
    // gives 2.
    EXPECT_EQ(form->HScroll1()->maximum(), 3);
    EXPECT_EQ(form->VScroll1()->maximum(), 2);
    EXPECT_EQ(form->windowTitle(), "Vardune") << "a new project leaves the caption";
    const auto prompts = platform.callsOf(ScriptedPlatform::Kind::inputBox);
    EXPECT_EQ(prompts[0].prompt, "Nom du projet.");
    EXPECT_EQ(prompts[0].title, "Tolvek Editor");
}

TEST_F(Projects, NewProjectKeepsThePaintedCells)
{
    // One cell lies inside the coming 5 by 5 terrain and the other outside it, to tell what is
    // kept from what is drawn.
    form->document().model().cells(1, 1) = 9;
    form->document().model().cells(6, 6) = 8;
    newProject("a", "5", "5");
    EXPECT_EQ(form->terrain().cells(1, 1), 9);
    // The view has 18 cells to a row, so index 18 * y + x is the cell at (x, y): 18 + 1 is (1, 1).
    EXPECT_EQ(viewColour(18 + 1), textureColour(9));
    // Cell (6, 6) is past the last column and row, 4, so the view shows black there although a
    // texture was painted on it.
    EXPECT_EQ(viewColour(18 * 6 + 6), black);
}

TEST_F(Projects, NewProjectChangesNothingOnCancelOrABadSize)
{
    // The answers stop at the one that ends the command: nullopt cancels a prompt, and a bad width
    // is refused before the height is asked for. That is why "abc" and "0" have no third answer.
    struct Case {
        std::vector<std::optional<QString>> answers;
        QString message; // empty: none
    };
    // The sizes refused sit just outside the range at both ends, 0 and 1002, beside a text that is
    // no number.
    const Case cases[] = {
        {{std::nullopt}, ""},
        {{QString("x"), std::nullopt}, ""},
        {{QString("x"), QString("4"), std::nullopt}, ""},
        {{QString("x"), QString("abc")}, "« abc » n'est pas un nombre entier de 1 à 1001 : le projet n'a pas été créé."},
        {{QString("x"), QString("0")}, "« 0 » n'est pas un nombre entier de 1 à 1001 : le projet n'a pas été créé."},
        {{QString("x"), QString("4"), QString("1002")}, "« 1002 » n'est pas un nombre entier de 1 à 1001 : le projet n'a pas été créé."},
    };
    form->document().nameProject("before");
    for (const Case& c : cases) {
        for (const auto& answer : c.answers)
            platform.answerInput(answer);
        // Only a refusal shows a message, so a cancelled case gets no answer for one.
        if (!c.message.isEmpty())
            platform.answerMessage(MessageAnswer::ok);
        // Counted before the command runs, so that a cancelled case can prove that it added no
        // message to those of earlier cases.
        const auto messages = platform.messages().size();
        form->Nouveau();
        EXPECT_EQ(form->document().projectName(), "before");
        EXPECT_EQ(form->terrain().width, 3);
        EXPECT_EQ(form->terrain().height, 3);
        if (c.message.isEmpty())
            EXPECT_EQ(platform.messages().size(), messages);
        else
            EXPECT_EQ(platform.messages().back(), c.message);
    }
}

TEST_F(Projects, ASavedProjectOpensAgainUnchanged)
{
    newProject("ferme", "6", "4");
    // (5, 3) is the last cell of a 6 by 4 terrain, so a load that mixed up width and height or
    // stopped early would miss it.
    form->document().model().cells(5, 3) = 12;
    // The text has no line break at its end. The save adds one to the file and the open takes it
    // off again, which the comparisons below rely on.
    form->textPanel()->setCharacterText("10 3\r\n1\r\n4 4 1 2 0 2 miren.txt");
    form->SauverProjet();
    const std::string per = readBytes(dataFile("ferme.per"));

    newProject("autre", "2", "2");
    // A new project keeps the painted cells, so 12 would still be here from "ferme". Clearing it
    // means that the 12 found after the open came from the file.
    form->document().model().cells(5, 3) = 0;
    // Declines to save "autre", which is new and has not been saved, before "ferme" replaces it.
    platform.answerMessage(MessageAnswer::no);
    platform.answerInput("ferme");
    form->OuvrirSimple();
    EXPECT_EQ(form->document().projectName(), "ferme");
    EXPECT_EQ(form->windowTitle(), "Vardune - ferme");
    EXPECT_EQ(form->terrain().width, 6);
    EXPECT_EQ(form->terrain().cells(5, 3), 12);
    EXPECT_EQ(form->textPanel()->characterText(), "10 3\r\n1\r\n4 4 1 2 0 2 miren.txt");
    EXPECT_EQ(form->textPanel()->scriptText(), "1\r\n0 0 3 terrain 0 0");
    EXPECT_EQ(form->HScroll1()->maximum(), 5);

    // Saving what was just opened has to give the same bytes; a line break added at each save but
    // not removed at each open would make the file grow.
    form->SauverProjet();
    EXPECT_EQ(readBytes(dataFile("ferme.per")), per) << "a save and open cycle adds nothing";
    const auto prompt = platform.callsOf(ScriptedPlatform::Kind::inputBox).back();
    EXPECT_EQ(prompt.prompt, "Entré le nom du terrain (ex : maison1) : ");
    EXPECT_EQ(prompt.title, "Ouvrir Terrain");
}

TEST_F(Projects, OpeningAProjectWithMissingTextFilesNamesThemAndKeepsWhatIsThere)
{
    // Width, height and the four cells on one line: the last number, 4, lands in cell (1, 1). No
    // .per file is written, so the character text has nothing to be read from.
    writeBytes(dataFile("seul.map"), "2 2 1 2 3 4");
    writeBytes(dataFile("seul.scp"), "0\r\n");
    form->textPanel()->setCharacterText("keep me");
    platform.answerInput("seul");
    platform.answerMessage(MessageAnswer::ok);
    form->OuvrirSimple();
    EXPECT_EQ(form->document().projectName(), "seul");
    EXPECT_EQ(form->terrain().cells(1, 1), 4);
    EXPECT_EQ(form->textPanel()->characterText(), "keep me");
    EXPECT_EQ(form->textPanel()->scriptText(), "0");
    const QString message = platform.messages().back();
    // The warning names just the file that could not be read, not the two that were.
    EXPECT_FALSE(message.contains(QString::fromStdString(dataFile("seul.map"))));
    EXPECT_TRUE(message.contains(QString::fromStdString(dataFile("seul.per"))));
    EXPECT_FALSE(message.contains(QString::fromStdString(dataFile("seul.scp"))));
    EXPECT_EQ(platform.calls().back().buttons, 48);
}

// A terrain that cannot be read leaves the open project as it was, so that the next
// save writes it to its own files, not over the file refused.
TEST_F(Projects, AProjectWhoseTerrainIsRefusedLeavesTheOpenProjectAsItWas)
{
    newProject("ancien", "3", "2");
    form->document().model().cells(2, 1) = 5;
    form->SauverProjet();
    // A new project leaves the caption alone, so "ancien" is opened from its file to get the
    // caption "Vardune - ancien" that the loop checks.
    platform.answerInput("ancien");
    form->OuvrirSimple();
    form->textPanel()->setCharacterText("characters");
    form->textPanel()->setScriptText("scripts");
    std::filesystem::create_directory(dataFile("dossier.map"));
    // Three ways for a terrain to be unreadable: no such file, a text that is no number, and a
    // folder of that name.
    for (const std::string name : {"manquant", "texte", "dossier"}) {
        writeBytes(dataFile("texte.map"), "hello");
        // The two text files of the refused project do exist and differ from the open ones, so a
        // command that loaded them before it checked the terrain would be caught.
        writeBytes(dataFile(name + ".per"), "other characters");
        writeBytes(dataFile(name + ".scp"), "other scripts");
        platform.answerInput(QString::fromStdString(name));
        platform.answerMessage(MessageAnswer::ok);
        form->OuvrirSimple();
        EXPECT_TRUE(platform.messages().back().contains(QString::fromStdString(dataFile(name + ".map")))) << name;
        EXPECT_EQ(form->document().projectName(), "ancien") << name;
        EXPECT_EQ(form->windowTitle(), "Vardune - ancien") << name;
        EXPECT_EQ(form->terrain().width, 3) << name;
        EXPECT_EQ(form->terrain().cells(2, 1), 5) << name;
        EXPECT_EQ(form->textPanel()->characterText(), "characters") << name;
        EXPECT_EQ(form->textPanel()->scriptText(), "scripts") << name;

        // If the refused name had been kept, this save would write over "hello" or create
        // manquant.map. It has to go to the files of "ancien".
        form->SauverProjet();
        EXPECT_EQ(readBytes(dataFile("texte.map")), "hello") << name;
        EXPECT_EQ(readBytes(dataFile("ancien.per")), "characters\r\n") << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dataFile("manquant.map")));
}

// A short terrain file is read, and the user told what it lacked after the load.
TEST_F(Projects, AShortTerrainFileOpensWithAWarning)
{
    // The header announces 99999999 * 99999999 = 9999999800000001 cells and a single one follows,
    // its 7 filling the rest. Cell (1000, 1000), checked below, is the last one of a 1001 by 1001
    // terrain.
    writeBytes(dataFile("court.map"), "99999999 99999999 7");
    writeBytes(dataFile("court.per"), "8 8\r\n0\r\n");
    writeBytes(dataFile("court.scp"), "0\r\n");
    platform.answerInput("court");
    platform.answerMessage(MessageAnswer::ok);
    form->OuvrirSimple();
    EXPECT_EQ(form->document().projectName(), "court");
    EXPECT_EQ(form->terrain().width, 99999999);
    EXPECT_EQ(form->terrain().cells(1000, 1000), 7);
    EXPECT_EQ(form->textPanel()->scriptText(), "0");
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages().back().toStdString(),
        "Le fichier « " + dataFile("court.map") + " » est incomplet : son en-tête annonce 9999999800000001 cases et il n'en "
        "donne que 1. Les cases qui manquent ont reçu le dernier nombre lu.");
    EXPECT_EQ(platform.calls().back().buttons, 48);
}

TEST_F(Projects, OpenProjectCancelledChangesNothing)
{
    form->document().nameProject("before");
    platform.answerInput(std::nullopt);
    form->OuvrirSimple();
    EXPECT_EQ(form->document().projectName(), "before");
    EXPECT_EQ(form->windowTitle(), "Vardune");
}

// A save that fails after other files of the project were written says which were
// written and which was not, whichever of the three fails.
TEST_F(Projects, APartlySavedProjectSaysWhichFilesWereWritten)
{
    struct Case {
        const char* blocked;
        const char* writtenFirst;
        const char* writtenSecond;
    };
    // Each extension is blocked in turn. With .map blocked the other two are still written, so a
    // failure does not stop the save at the first file.
    const Case cases[] = {{".map", ".per", ".scp"}, {".per", ".map", ".scp"}, {".scp", ".map", ".per"}};
    for (const Case& c : cases) {
        // Skips the dot, so ".map" gives the name "pmap". Each case has a name of its own and
        // finds no files left by the one before.
        const std::string name = std::string("p") + (c.blocked + 1);
        const auto quoted = [&](const char* extension) { return "« " + dataFile(name + extension) + " »"; };
        // A folder that bears the file's name makes that one write fail while its neighbours in
        // data/ can still be written.
        std::filesystem::create_directory(dataFile(name + c.blocked));
        form->document().nameProject(name);
        platform.answerMessage(MessageAnswer::ok);
        form->SauverProjet();
        EXPECT_TRUE(std::filesystem::is_regular_file(dataFile(name + c.writtenFirst))) << c.blocked;
        EXPECT_TRUE(std::filesystem::is_regular_file(dataFile(name + c.writtenSecond))) << c.blocked;
        EXPECT_EQ(platform.messages().back().toStdString(),
            "Le projet « " + name + " » n'a été enregistré qu'en partie : " + quoted(c.writtenFirst) + " et " +
                quoted(c.writtenSecond) + " ont été enregistrés, " + quoted(c.blocked) +
                " ne l'a pas été et reste tel qu'il était.\nImpossible d'enregistrer le fichier " + quoted(c.blocked) +
                " : c'est un dossier.");
        EXPECT_EQ(platform.calls().back().buttons, 48);
    }
}

TEST_F(Projects, AProjectOfWhichNoFileCouldBeWrittenSaysSo)
{
    for (const char* extension : {".map", ".per", ".scp"})
        std::filesystem::create_directory(dataFile(std::string("p") + extension));
    form->document().nameProject("p");
    platform.answerMessage(MessageAnswer::ok);
    form->SauverProjet();
    const auto failed = [&](const char* extension) {
        return "Impossible d'enregistrer le fichier « " + dataFile(std::string("p") + extension) +
            " » : c'est un dossier. Aucun fichier n'a été modifié.";
    };
    // With nothing written there is no partial-save sentence, just one line for each file, in the
    // order .map, .per, .scp.
    EXPECT_EQ(platform.messages().back().toStdString(), failed(".map") + "\n" + failed(".per") + "\n" + failed(".scp"));
}

// A name typed for a project or a dialogue file names one file right in its folder of
// data/: one with a folder in it, or "." or "..", would read or write elsewhere.
TEST_F(Projects, EveryCommandRefusesANameThatIsNoPlainFileName)
{
    struct Name {
        QString typed;
        QString shown;
        QString why;
    };
    // A typed name and the form of it shown in the message differ for the nul character alone: it
    // is shown as the visible symbol U+2400. Its length, 3, is passed explicitly because the text
    // would otherwise end at the nul.
    const Name names[] = {
        {"../evasion", "../evasion", "il contient « / »"},
        {"editor/p0", "editor/p0", "il contient « / »"},
        {"..\\evasion", "..\\evasion", "il contient « \\ »"},
        {".", ".", "« . » et « .. » désignent des dossiers"},
        {"..", "..", "« . » et « .. » désignent des dossiers"},
        {"", "", "il est vide"},
        {QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"a\u2400b"), "il contient un caractère nul"},
    };
    // The commands get the name in different ways: new and open ask for it, save and the two
    // project text buttons take it from the document, and the dialogue buttons read it from Text3.
    // run() puts the name where its command looks, and ignores it when the command asks.
    struct Command {
        const char* name;
        const char* kind;
        const char* example;
        const char* outcome;
        bool asksTheName;
        std::function<void(const QString&)> run;
    };
    const auto click = [this](const char* button) { form->textPanel()->findChild<QPushButton*>(button)->click(); };
    const Command commands[] = {
        {"Nouveau Projet", "de projet", "maison1", "Le projet n'a pas été créé.", true,
            [this](const QString&) { form->Nouveau(); }},
        {"Ouvrir Projet", "de projet", "maison1", "Aucun projet n'a été ouvert.", true,
            [this](const QString&) { form->OuvrirSimple(); }},
        {"Sauver Projet", "de projet", "maison1", "Rien n'a été enregistré.", false,
            [this](const QString& name) {
                form->document().nameProject(name.toStdString());
                form->SauverProjet();
            }},
        {"Enregister Perso", "de projet", "maison1", "Le fichier n'a pas été enregistré.", false,
            [this, click](const QString& name) {
                form->document().nameProject(name.toStdString());
                click("Command2");
            }},
        {"Enregister Scripte Terrain", "de projet", "maison1", "Le fichier n'a pas été enregistré.", false,
            [this, click](const QString& name) {
                form->document().nameProject(name.toStdString());
                click("Command1");
            }},
        {"Charger Paroles", "de fichier de paroles", "miren.txt", "Le texte n'a pas changé.", false,
            [this, click](const QString& name) {
                form->textPanel()->Text3()->setText(name);
                click("Command5");
            }},
        {"Enregister Paroles", "de fichier de paroles", "miren.txt", "Le fichier n'a pas été enregistré.", false,
            [this, click](const QString& name) {
                form->textPanel()->Text3()->setText(name);
                click("Command6");
            }},
    };
    // These are where "../evasion" leads from data/. Since the terrain and characters there can be
    // read, a command that followed the name would load them and the checks on the form would
    // fail.
    writeBytes(programFile("evasion.map"), "2 2\r\n1 1\r\n1 1\r\n");
    writeBytes(programFile("evasion.per"), "1 1\r\n0\r\n");
    writeBytes(programFile("evasion"), "dialogue\r\n");
    form->textPanel()->setCharacterText("avant");
    form->textPanel()->Text2()->setPlainText("avant");
    const auto before = programFolderContents();
    for (const Command& command : commands) {
        for (const Name& name : names) {
            SCOPED_TRACE(std::string(command.name) + " with the name \"" + name.shown.toStdString() + "\"");
            // Named afresh in each round, because some commands put the refused name in the
            // document themselves.
            form->document().nameProject("avant");
            if (command.asksTheName)
                platform.answerInput(name.typed);
            platform.answerMessage(MessageAnswer::ok);
            const auto shown = platform.messages().size();
            command.run(name.typed);
            // Asserted rather than expected: without a new message, back() would give the one from
            // an earlier round.
            ASSERT_EQ(platform.messages().size(), shown + 1);
            EXPECT_EQ(platform.messages().back(),
                QString("Le nom %1 « %2 » ne convient pas : %3. Donnez un simple nom de fichier, sans dossier, comme « %4 ». %5")
                    .arg(command.kind, name.shown, name.why, command.example, command.outcome));
            EXPECT_EQ(programFolderContents(), before) << "nothing written";
            EXPECT_EQ(form->windowTitle(), "Vardune");
            EXPECT_EQ(form->terrain().width, 3);
            EXPECT_EQ(form->textPanel()->characterText(), "avant");
            EXPECT_EQ(form->textPanel()->dialogueText(), "avant");
            // Checked just for commands that ask, since the save and project text commands set the
            // document's name in run().
            if (command.asksTheName) {
                EXPECT_EQ(form->document().projectName(), "avant") << "the name typed is not taken";
            }
        }
    }
}

} // namespace
