// Every writer and reader of the terrain editor against the ways a file can fail it.
// A writer keeps the old file whole, names the file and the reason, and claims no
// success; a symbolic link is no failure, its target receives the whole new file. A
// reader says which file it could not use and leaves the editor as it was, or gives
// the tolerant result the editor promises for that kind of file.
#include "bmp.h"
#include "collisiontable.h"
#include "editorfixture.h"
#include "filefaults.h"
#include "filemessages.h"
#include "form6.h"
#include "terrainfile.h"
#include "textfile.h"
#include "textpanel.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace {

// A tileset whose tile (column, row) is one flat colour.
std::string tileset()
{
    // 512 × 352 pixels make 16 columns and 11 rows of 32-pixel tiles, 176 tiles in all.
    core::Picture sheet = core::makePicture(512, 352);
    // Tile n, counted along the rows, gets colour 100 + n. Pixel (256, 64) lies in column 8, row
    // 2, which is tile 40 with colour 140; the import test expects just that in p40.bmp. The
    // offset of 100 keeps a tile's colour number apart from that of the texture it would replace.
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.setPixel(x, y, textureColour(100 + x / 32 + 16 * (y / 32)));
    return core::encodeBmp(sheet);
}

class FileFaults : public EditorTest {
public:
    // The tables' commands reach the window through these.
    using EditorTest::form;
    using EditorTest::platform;
    using EditorTest::programFile;
    // The panel belongs to the window, so neither this nor click() may be used before start() has
    // made the form.
    Frame2& panel() const { return *form->textPanel(); }
    // The button is looked up by its object name, which must be that of a QPushButton inside the
    // panel.
    void click(const char* button) const { panel().findChild<QPushButton*>(button)->click(); }

protected:
    // Only the owner may write in the program folder, while other users can list and enter it.
    FileFaults() { ::chmod(folder.path().c_str(), 0755); }
};

// The words a failed save must give as its reason. Both read-only faults end in the same refusal,
// so they share one text.
QString reasonOf(Fault fault)
{
    // There is no default, so a compiler that checks switches over enums can point out a fault
    // added without its text. A symbolic link leaves the switch for the empty string, because a
    // save through it succeeds and has no reason to give.
    switch (fault) {
    case Fault::missingFolder:
        return "ce dossier n'existe pas";
    case Fault::readOnlyFolder:
    case Fault::readOnlyFile:
        return "l'accès est refusé";
    case Fault::fullDisk:
        return "le disque est plein";
    case Fault::targetIsFolder:
        return "c'est un dossier";
    case Fault::symbolicLink:
        break;
    }
    return {};
}

// Each test is a pair: a position in writers() and the fault to put on that writer's file. The
// table says how to aim and run a command and what it should write, so the one test body below
// serves all the writers.
class WriterFaults : public FileFaults, public ::testing::WithParamInterface<std::tuple<int, Fault>> {
public:
    // A command that writes files, and where.
    struct Writer {
        const char* name;
        std::string folder; // below the program folder
        // Differs from firstFile when a command writes several files. The import starts with
        // p0.bmp but has its fault on p40.bmp, so it fails after other textures have already been
        // dealt with.
        std::string file; // the file the fault is put on
        std::string firstFile; // the first file the writer makes in the folder
        // Aims the writer at folder/file, answering its file dialog ahead.
        std::function<void(WriterFaults&)> aim;
        // Runs after aim, which has queued the dialog's answer or set the name the command will
        // use.
        std::function<void(WriterFaults&)> run;
        // What a good save writes to the file.
        std::function<std::string(WriterFaults&)> newBytes;
        // Stays empty for the commands that announce nothing; only the import has a text here.
        QString successMessage;
    };

    static const std::vector<Writer>& writers()
    {
        // Built once and shared by all the tests. The functions capture nothing and get the
        // running fixture as their argument, so no row holds on to a test that has ended.
        static const std::vector<Writer> all = {
            {"TerrainFile", "data/target", "t.map", "t.map",
                [](WriterFaults& t) { t.platform.answerFile(QString::fromStdString(t.programFile("data/target/t.map"))); },
                [](WriterFaults& t) { t.form->EnregisterSous(); },
                [](WriterFaults& t) { return core::formatTerrain(t.form->terrain()); }},
            {"CharacterFile", "data", "p.per", "p.per",
                [](WriterFaults& t) { t.form->document().nameProject("p"); },
                [](WriterFaults& t) { t.click("Command2"); },
                [](WriterFaults& t) { return core::textFileBytes(t.panel().characterText()); }},
            {"ScriptFile", "data", "p.scp", "p.scp",
                [](WriterFaults& t) { t.form->document().nameProject("p"); },
                [](WriterFaults& t) { t.click("Command1"); },
                [](WriterFaults& t) { return core::textFileBytes(t.panel().scriptText()); }},
            {"DialogueFile", "data/parole", "miren.txt", "miren.txt",
                [](WriterFaults& t) { t.panel().Text3()->setText("miren.txt"); },
                [](WriterFaults& t) { t.click("Command6"); },
                [](WriterFaults& t) { return core::textFileBytes(t.panel().dialogueText()); }},
            {"CollisionTable", "data/target", "collision.dat", "collision.dat",
                [](WriterFaults& t) { t.platform.answerFile(QString::fromStdString(t.programFile("data/target/collision.dat"))); },
                [](WriterFaults& t) { t.form->collisionEditor()->Sauver(); },
                [](WriterFaults&) {
                    // The same two marks, 3 and 40 out of 192, that the constructor toggles in the
                    // collision editor. A change to one place needs the same change in the other.
                    std::vector<bool> marks(192);
                    marks[3] = marks[40] = true;
                    return core::formatCollisionTable(marks);
                }},
            {"ImportedTextures", "data/editor", "p40.bmp", "p0.bmp",
                [](WriterFaults& t) { t.platform.answerFile(QString::fromStdString(t.programFile("set.bmp"))); },
                [](WriterFaults& t) { t.form->ChargerImage(); },
                [](WriterFaults&) { return core::encodeBmp(core::makePicture(32, 32, textureColour(140))); },
                "voila!!!"},
        };
        return all;
    }

protected:
    // Gives every writer something to save that differs from a fresh start, so that a good save
    // can be told from one that wrote an empty or untouched document.
    WriterFaults()
    {
        start();
        // Both cells lie inside the 3 × 3 terrain the editor starts with, so they are part of the
        // saved file. The negative number checks that the sign survives.
        form->document().model().cells(1, 2) = 175;
        form->document().model().cells(2, 0) = -1;
        panel().setCharacterText("8 8\r\n0");
        panel().setScriptText("1\r\n0 0 3 terrain 0 0");
        panel().Text2()->setPlainText("Bonjour !\nJ'ai vu l'étang.");
        // Comes before the two toggles, which need the collision editor this command is for.
        form->CreeFichierDeColltion();
        form->collisionEditor()->toggleCell(3);
        form->collisionEditor()->toggleCell(40);
        // The import's source lies in the program folder itself, outside data/editor, so a fault
        // put on the target folder does not touch it.
        writeBytes(programFile("set.bmp"), tileset());
    }
};

TEST_P(WriterFaults, KeepTheOldFileAndSayWhy)
{
    const Writer& writer = writers()[std::size_t(std::get<0>(GetParam()))];
    const Fault fault = std::get<1>(GetParam());
    // The expected bytes are worked out here, before the command runs, from what the window holds
    // at that moment. The two lambdas refer to locals of this test, which is enough because
    // runAgainst is called within the same scope.
    const WriteCommand command{programFile(writer.folder), writer.file, writer.firstFile,
        programFile("elsewhere/" + writer.file), writer.newBytes(*this), writer.successMessage,
        [&] { writer.aim(*this); }, [&] { writer.run(*this); }};
    // A false result means the fault could not be produced on this machine, as with a full disk
    // when no small tmpfs can be mounted. The test is then skipped, since nothing has been learnt
    // about the writer.
    if (!runAgainst(fault, command, platform, quotedPath, reasonOf(fault)))
        GTEST_SKIP() << "cannot mount a small tmpfs here";
}

INSTANTIATE_WRITER_TABLE(WriterFaults);

// A command that reads a file; where it reads, and the answers it asks for first.
struct Reader {
    // The file is given below the program folder. The functions take the common base FileFaults,
    // so the same struct serves the terrain, text and picture readers.
    const char* name;
    std::string file;
    std::function<void(FileFaults&)> aim;
    std::function<void(FileFaults&)> run;
};

// Each test is a pair of positions, the reader first and the input second, in the tables of the
// derived class.
class ReaderFaults : public FileFaults, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // Makes the input, runs the reader and checks a refusal's message; true when the
    // input was tolerated and no message came.
    bool read(const Reader& reader, const Input& input)
    {
        return runOn(input, {programFile(reader.file), [&] { reader.aim(*this); }, [&] { reader.run(*this); }}, platform,
            quotedPath);
    }
};

// The first line gives width and height, and the rows follow: cells (0, 0) and (1, 0) hold 5 and
// 6, cells (0, 1) and (1, 1) hold 7 and 8.
const std::string twoByTwo = " 2             2 \r\n 5  6 \r\n 7  8 \r\n";

// The terrain file, read by Ouvrir Terrain and by Ouvrir Projet.
class TerrainReaderFaults : public ReaderFaults {
public:
    struct TerrainInput : Input {
        // Called only when the input was tolerated. Rows that expect a refusal leave it empty, and
        // calling an empty std::function throws, so a row that can be tolerated must fill it in.
        std::function<void(const core::TerrainMap&)> tolerated;
    };

    static const std::vector<Reader>& readers()
    {
        // Two ways to the same kind of file: one takes the path from the file dialog, the other
        // builds it from the project name "p". Both have to refuse and tolerate alike.
        static const std::vector<Reader> all = {
            {"OuvrirTerrain", "maps/t.map",
                [](FileFaults& t) { t.platform.answerFile(QString::fromStdString(t.programFile("maps/t.map"))); },
                [](FileFaults& t) { t.form->ouvrir(); }},
            {"OuvrirProjet", "data/p.map", [](FileFaults& t) { t.platform.answerInput("p"); },
                [](FileFaults& t) { t.form->OuvrirSimple(); }},
        };
        return all;
    }

    static const std::vector<TerrainInput>& inputs()
    {
        // Shared by the files that differ only in their line ends. Cells (1, 0) and (0, 1) hold
        // different numbers, so a reader that swapped columns and rows would be caught.
        const auto twoByTwoRead = [](const core::TerrainMap& terrain) {
            EXPECT_EQ(terrain.width, 2);
            EXPECT_EQ(terrain.height, 2);
            EXPECT_EQ(terrain.cells(1, 0), 6);
            EXPECT_EQ(terrain.cells(0, 1), 7);
            EXPECT_EQ(terrain.cells(1, 1), 8);
        };
        const QString notTerrain = "n'est pas un fichier de terrain";
        // A text in the fourth place is the reason of a refusal. An empty one means the file is
        // read, and a fifth text is then the warning that goes with it. The counts in the warnings
        // come from the header: 3 × 3 announces 9 cells where 1, 2, 3 and 4 are given, and
        // 2147483647 squared is 4611686014132420609, which needs 64 bits.
        static const std::vector<TerrainInput> all = {
            {{"Missing", Made::missing, "", "ce fichier n'existe pas"}},
            {{"Unreadable", Made::unreadable, twoByTwo, "l'accès est refusé"}},
            {{"Folder", Made::folder, "", "c'est un dossier"}},
            {{"TooBig", Made::huge, "", "le fichier est trop gros"}},
            {{"Empty", Made::bytes, "", notTerrain}},
            {{"Truncated", Made::bytes, " 3             3 \r\n 1  2  3 \r\n 4 ", "", "son en-tête annonce 9 cases et il n'en donne que 4"},
                [](const core::TerrainMap& terrain) {
                    // Row 0 takes 1, 2, 3 and row 1 starts with 4, the last number in the file.
                    // The five cells left in the 3 × 3 rectangle become 4 as well, while (3, 2)
                    // lies outside it and keeps the 7 the constructor put there.
                    EXPECT_EQ(terrain.width, 3);
                    EXPECT_EQ(terrain.cells(2, 0), 3);
                    EXPECT_EQ(terrain.cells(0, 1), 4);
                    EXPECT_EQ(terrain.cells(2, 2), 4) << "the cells the file lacks take its last number";
                    EXPECT_EQ(terrain.cells(3, 2), 7) << "cells outside the rectangle keep theirs";
                }},
            {{"BinaryGarbage", Made::bytes, binaryGarbage(), notTerrain}},
            {{"HugeHeader", Made::bytes, " 2147483647    2147483647 \r\n 5 ", "", "son en-tête annonce 4611686014132420609 cases et il n'en donne que 1"},
                [](const core::TerrainMap& terrain) {
                    // The width stays as announced although the grid has only 1001 columns and
                    // rows. Cell (1000, 1000) is the last one there is, so filling must stop at
                    // the grid and not at the header's size.
                    EXPECT_EQ(terrain.width, 2147483647);
                    EXPECT_EQ(terrain.cells(0, 0), 5);
                    EXPECT_EQ(terrain.cells(1000, 1000), 5) << "the whole grid takes the only number";
                }},
            {{"LfOnly", Made::bytes, " 2  2 \n 5  6 \n 7  8 \n", ""}, twoByTwoRead},
            {{"CrOnly", Made::bytes, " 2  2 \r 5  6 \r 7  8 \r", ""}, twoByTwoRead},
            {{"Utf8WithByteOrderMark", Made::bytes, "\xEF\xBB\xBF" + twoByTwo, notTerrain}},
        };
        return all;
    }

protected:
    TerrainReaderFaults()
    {
        // The project's other two files are sound, so when OuvrirProjet refuses, the terrain file
        // is the cause.
        writeBytes(programFile("data/p.per"), "8 8\r\n0\r\n");
        writeBytes(programFile("data/p.scp"), "0\r\n");
        start();
        // A 4 × 3 terrain differs from the 3 × 3 of a fresh start, so a refusal that reset the
        // document would not pass for one that left it alone.
        form->document().model().width = 4;
        form->document().model().height = 3;
        form->document().model().cells(1, 1) = 9;
        form->document().model().cells(3, 2) = 7;
    }
};

TEST_P(TerrainReaderFaults, RefuseOrTolerate)
{
    const Reader& reader = readers()[std::size_t(std::get<0>(GetParam()))];
    const TerrainInput& input = inputs()[std::size_t(std::get<1>(GetParam()))];
    // Size, cells and scroll range are noted before the read, because a refusal has to leave all
    // three as they were.
    const core::TerrainMap before = form->terrain();
    const int horizontalMaximum = form->HScroll1()->maximum();
    if (read(reader, input)) {
        // A tolerated file replaces the terrain, so the comparisons with the old one below do not
        // apply to it.
        input.tolerated(form->terrain());
        return;
    }
    EXPECT_EQ(form->terrain().width, before.width);
    EXPECT_EQ(form->terrain().height, before.height);
    // Compares the whole 1001 × 1001 grid in one go, starting at row 0, which relies on the rows
    // lying one after another in memory. It also catches writes outside the 4 × 3 terrain, which
    // the view would draw black.
    EXPECT_EQ(std::memcmp(form->terrain().cells.row(0), before.cells.row(0), sizeof(std::int16_t) * 1001 * 1001), 0)
        << "no cell changed";
    EXPECT_EQ(form->HScroll1()->maximum(), horizontalMaximum);
}

INSTANTIATE_READER_TABLE(TerrainReaderFaults);

// The character file, read by Ouvrir Projet, and the dialogue file, read by Charger:
// Windows-1252 text, kept byte for byte when saved again.
class TextReaderFaults : public ReaderFaults {
public:
    struct TextInput : Input {
        // Line ends are written as "\n" here whatever the file uses, because that is how
        // QPlainTextEdit returns its text.
        QString shown; // the text box afterwards, for a tolerated input
        bool savesBack = false; // whether saving writes the same bytes again
    };

    static const std::vector<Reader>& readers()
    {
        // Charger has nothing to aim: with the panel as it stands after the start, it reads
        // miren.txt.
        static const std::vector<Reader> all = {
            {"OuvrirProjet", "data/p.per", [](FileFaults& t) { t.platform.answerInput("p"); },
                [](FileFaults& t) { t.form->OuvrirSimple(); }},
            {"Charger", "data/parole/miren.txt", [](FileFaults&) {}, [](FileFaults& t) { t.click("Command5"); }},
        };
        return all;
    }

    static const std::vector<TextInput>& inputs()
    {
        using namespace std::string_literals;
        // Any bytes are accepted as text, and only files that cannot be read are refused. A final
        // CR LF is not shown as an empty last line, and saving puts it back; a lone CR or LF at
        // the end does stay visible. Bytes such as 0x81, which have no character in Windows-1252,
        // become the code point of the same number so that they can be written back. UTF-8 is not
        // recognised: C3 A9 shows as two characters and is saved as the same two bytes.
        static const std::vector<TextInput> all = {
            {{"Missing", Made::missing, "", "ce fichier n'existe pas"}},
            {{"Unreadable", Made::unreadable, "8 8\r\n0\r\n", "l'accès est refusé"}},
            {{"Folder", Made::folder, "", "c'est un dossier"}},
            {{"TooBig", Made::huge, "", "le fichier est trop gros"}},
            {{"Empty", Made::bytes, "", ""}, ""},
            {{"Truncated", Made::bytes, "8 8\r\n0\r", ""}, "8 8\n0\n"},
            {{"BinaryGarbage", Made::bytes, "\x01\x7F\x81\x8D\x90\x9D\xFF\r\n"s, ""}, "\x01\x7F\u0081\u008D\u0090\u009D\u00FF", true},
            {{"LfOnly", Made::bytes, "8 8\n0\n", ""}, "8 8\n0\n"},
            {{"CrOnly", Made::bytes, "8 8\r0\r", ""}, "8 8\n0\n"},
            {{"Utf8", Made::bytes, "Caf\xC3\xA9 \xE2\x82\xAC\r\n", ""}, "CafÃ© â‚¬", true},
        };
        return all;
    }

protected:
    TextReaderFaults()
    {
        // The terrain and the script of project "p" are sound, so OuvrirProjet can only stumble
        // over the character file.
        writeBytes(programFile("data/p.map"), twoByTwo);
        writeBytes(programFile("data/p.scp"), "0\r\n");
        start();
        // Set after start(), which creates the panel. Both boxes get the word, since either can be
        // the reader's, and finding it again proves that a refusal left the box alone.
        panel().Text1()->setPlainText("avant");
        panel().Text2()->setPlainText("avant");
    }

    // The extension tells the two readers apart: ".per" goes with the character box Text1,
    // anything else with the dialogue box Text2. save() below makes the same choice, so a third
    // reader needs both changed.
    QPlainTextEdit* box(const Reader& reader) const { return reader.file.ends_with(".per") ? panel().Text1() : panel().Text2(); }
    QString save(const Reader& reader) const { return reader.file.ends_with(".per") ? panel().saveCharacterFile() : panel().saveDialogueFile(); }
};

TEST_P(TextReaderFaults, RefuseOrTolerate)
{
    const Reader& reader = readers()[std::size_t(std::get<0>(GetParam()))];
    const TextInput& input = inputs()[std::size_t(std::get<1>(GetParam()))];
    if (!read(reader, input)) {
        EXPECT_EQ(box(reader)->toPlainText(), "avant");
        return;
    }
    EXPECT_EQ(box(reader)->toPlainText(), input.shown);
    if (input.savesBack) {
        // Saving returns the text of an error, empty on success. This has to be checked too,
        // because the file already holds the input's bytes and would still match after a save that
        // failed.
        EXPECT_EQ(save(reader), "");
        EXPECT_EQ(readBytes(programFile(reader.file)), input.bytes);
    }
}

INSTANTIATE_READER_TABLE(TextReaderFaults);

// The tileset picture of Charger Image: nothing but a whole picture is cut into textures.
class PictureReaderFaults : public ReaderFaults {
public:
    static const std::vector<Reader>& readers()
    {
        static const std::vector<Reader> all = {
            {"ChargerImage", "sets/set.bmp",
                [](FileFaults& t) { t.platform.answerFile(QString::fromStdString(t.programFile("sets/set.bmp"))); },
                [](FileFaults& t) { t.form->ChargerImage(); }},
        };
        return all;
    }

    static const std::vector<Input>& inputs()
    {
        // The two headers announce huge pictures, and the size has to be what is refused, before
        // memory is set aside for the pixels or their absence is noticed. The truncated tileset
        // keeps its first 20000 bytes, header included, so it is known as a bitmap and fails as
        // cut short, not as an unknown format.
        static const std::vector<Input> all = {
            {"Missing", Made::missing, "", "(ce fichier n'existe pas)"},
            {"Unreadable", Made::unreadable, tileset(), "(l'accès est refusé)"},
            {"Folder", Made::folder, "", "(c'est un dossier)"},
            {"TooBig", Made::huge, "", "(le fichier est trop gros)"},
            {"Empty", Made::bytes, "", "(ce format d'image n'est pas pris en charge)"},
            {"Truncated", Made::bytes, tileset().substr(0, 20000), "(le fichier est tronqué)"},
            {"BinaryGarbage", Made::bytes, binaryGarbage(), "(ce format d'image n'est pas pris en charge)"},
            {"HugeBitmapHeader", Made::bytes, bitmapHeaderOnly(20000, 20000), "(l'image est trop grande (20000 × 20000))"},
            {"HugePngHeader", Made::bytes, hugePngHeader(), "(l'image est trop grande (30000 × 30000))"},
        };
        return all;
    }

protected:
    PictureReaderFaults() { start(); }
};

TEST_P(PictureReaderFaults, Refuse)
{
    const Reader& reader = readers()[std::size_t(std::get<0>(GetParam()))];
    const Input& input = inputs()[std::size_t(std::get<1>(GetParam()))];
    // Taken before the read, to show that a refused picture adds and removes nothing among the
    // textures.
    const auto textures = filesIn(programFile("data/editor"));
    EXPECT_FALSE(read(reader, input)) << "every one of these is refused";
    const auto messages = platform.messages();
    // The last message must also say that no texture was replaced. The test for an empty list
    // comes first because back() may not be called on one.
    EXPECT_TRUE(!messages.empty() && messages.back().contains("aucune texture n'a été remplacée"));
    EXPECT_EQ(filesIn(programFile("data/editor")), textures);
    // Tile 40 of the tileset has colour 140, so the palette would show it if any part of the
    // picture had been taken over.
    EXPECT_EQ(paletteColour(40), textureColour(40));
    EXPECT_TRUE(form->menuBar()->isEnabled());
}

INSTANTIATE_READER_TABLE(PictureReaderFaults);

} // namespace
