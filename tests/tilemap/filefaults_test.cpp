// Every writer and reader of the tile-map editor against the ways a file can fail it:
// the map file (Save as ..., Save, Open), the scratch picture "temp.bmp" written at
// every pick, and the palette picture (Load Palette). A writer keeps the old file whole,
// names the file and the reason, and claims no success; a reader names the file it
// could not use and leaves the map or the palette as they were, or gives the tolerant
// result the editor promises.
#include "bmp.h"
#include "filefaults.h"
#include "mapfile.h"
#include "messages.h"
#include "tilemapfixture.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class TileMapFileFaults : public TileMapTest {
public:
    // The tables' commands reach the window through these.
    using TileMapTest::form;
    using TileMapTest::platform;
    using TileMapTest::programFile;
    using TileMapTest::programPath;

protected:
    TileMapFileFaults()
    {
        ::chmod(folder.path().c_str(), 0755);
        start();
    }
};

QString reasonOf(Fault fault)
{
    switch (fault) {
    case Fault::missingFolder:
        return "its folder does not exist";
    case Fault::readOnlyFolder:
    case Fault::readOnlyFile:
        return "access is denied";
    case Fault::fullDisk:
        return "the disk is full";
    case Fault::targetIsFolder:
        return "it is a folder";
    case Fault::symbolicLink:
        break;
    }
    return {};
}

const std::string firstMap = "first.map";

class TileMapWriterFaults : public TileMapFileFaults, public ::testing::WithParamInterface<std::tuple<int, Fault>> {
public:
    // A command that writes a file, and where.
    struct Writer {
        const char* name;
        std::string folder; // below the program folder; empty for the program folder itself
        std::string file;
        // Aims the writer at folder/file, answering its file dialog ahead.
        std::function<void(TileMapWriterFaults&)> aim;
        std::function<void(TileMapWriterFaults&)> run;
        // What a good write puts in the file.
        std::function<std::string(TileMapWriterFaults&)> newBytes;
        // Checks the window afterwards, once the file was written or refused.
        std::function<void(TileMapWriterFaults&, const std::string& target, bool written)> after;
    };

    static const std::vector<Writer>& writers()
    {
        const auto mapBytes = [](TileMapWriterFaults& t) { return formatMap(*t.form->currentMap()); };
        static const std::vector<Writer> all = {
            {"SaveAs", "maps/target", "t.map",
                [](TileMapWriterFaults& t) { t.platform.answerFile(t.programPath("maps/target/t.map")); },
                [](TileMapWriterFaults& t) { t.saved = t.form->mnuSaveAs(); }, mapBytes,
                [](TileMapWriterFaults& t, const std::string& target, bool written) {
                    EXPECT_EQ(t.saved, written);
                    EXPECT_EQ(t.form->mapFileName(), written ? target : t.programFile(firstMap))
                        << "a file that failed does not become the current file";
                }},
            {"Save", "maps/target", "t.map",
                [](TileMapWriterFaults& t) { t.form->document().markSaved(t.programFile("maps/target/t.map")); },
                [](TileMapWriterFaults& t) { t.form->mnuSave(); }, mapBytes,
                [](TileMapWriterFaults& t, const std::string& target, bool) { EXPECT_EQ(t.form->mapFileName(), target); }},
            // Two picks in a row: a folder that refuses the first refuses the second, and
            // the user hears of it once.
            {"ScratchPicture", "", "temp.bmp", [](TileMapWriterFaults&) {},
                [](TileMapWriterFaults& t) {
                    t.form->palette()->pressPalette({40, 0});
                    t.form->palette()->pressPalette({70, 0});
                },
                [](TileMapWriterFaults&) { return core::encodeBmp(core::makePicture(31, 31, blockColour(2, 0))); },
                [](TileMapWriterFaults& t, const std::string&, bool) {
                    EXPECT_EQ(t.form->palette()->Tag(), "20") << "the pick itself works";
                    EXPECT_EQ(colourAt(t.form->palette()->previewPicture(), 15, 15), blockColour(2, 0));
                }},
        };
        return all;
    }

    bool saved = false;

protected:
    TileMapWriterFaults()
    {
        form->currentMap()->Item(0)->setImage("A3");
        form->currentMap()->Item(399)->setImage("F");
        form->document().markSaved(programFile(firstMap));
    }
};

TEST_P(TileMapWriterFaults, KeepTheOldFileAndSayWhy)
{
    const Writer& writer = writers()[std::size_t(std::get<0>(GetParam()))];
    const Fault fault = std::get<1>(GetParam());
    const std::string place = writer.folder.empty() ? folder.path() : programFile(writer.folder);
    const WriteCommand command{place, writer.file, writer.file, programFile("elsewhere/" + writer.file),
        writer.newBytes(*this), {}, [&] { writer.aim(*this); }, [&] { writer.run(*this); }};
    if (!runAgainst(fault, command, platform, quotedPath, reasonOf(fault)))
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    writer.after(*this, place + "/" + writer.file, fault == Fault::symbolicLink);
}

INSTANTIATE_WRITER_TABLE(TileMapWriterFaults);

// The scratch picture's warning comes once per run of failed picks: again after a pick
// that worked, never at every pick.
TEST_F(TileMapFileFaults, AScratchPictureFailureIsToldOncePerRun)
{
    const std::string scratch = programFile("temp.bmp");
    const auto pickTwice = [&] {
        form->palette()->pressPalette({40, 0});
        form->palette()->pressPalette({70, 32});
    };
    fs::create_directory(scratch);
    platform.answerMessage(platform::MessageAnswer::ok);
    pickTwice();
    EXPECT_EQ(platform.messages().size(), 1u);

    fs::remove(scratch);
    pickTwice();
    EXPECT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(readBytes(scratch), core::encodeBmp(core::makePicture(31, 31, blockColour(2, 1))));

    fs::remove(scratch);
    fs::create_directory(scratch);
    platform.answerMessage(platform::MessageAnswer::ok);
    pickTwice();
    const auto messages = platform.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], messages[0]);
    EXPECT_TRUE(messages[1].contains(quotedPath(scratch))) << messages[1].toStdString();
}

// A command that reads the file chosen in its open dialog, and where that file lies.
struct Reader {
    const char* name;
    std::string file;
    std::function<void(TileMapFileFaults&)> run;
};

class TileMapReaderFaults : public TileMapFileFaults, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // Answers the reader's open dialog with its file, makes the input, runs the reader and
    // checks a refusal's message; true when the input was tolerated and no message came.
    bool read(const Reader& reader, const Input& input)
    {
        const std::string path = programFile(reader.file);
        return runOn(input, {path, [&] { platform.answerFile(QString::fromStdString(path)); }, [&] { reader.run(*this); }},
            platform, quotedPath);
    }
};

const std::string threeByTwo = "3\r\n2\r\n001020\r\n01A300\r\n";
const std::vector<std::string> threeByTwoCodes = {"00", "10", "20", "01", "A3", "00"};

// The map file, read by Open.
class MapReaderFaults : public TileMapReaderFaults {
public:
    struct MapInput : Input {
        int cols = 0, rows = 0;
        std::vector<std::string> codes; // the map read, for a tolerated input
        bool savesBack = false; // whether saving writes the same bytes again
    };

    static const std::vector<Reader>& readers()
    {
        static const std::vector<Reader> all = {
            {"Open", "maps/m.map", [](TileMapFileFaults& t) { t.form->mnuOpen(); }},
        };
        return all;
    }

    static const std::vector<MapInput>& inputs()
    {
        const QString noColumns = "its first line, the number of columns, is no whole number";
        static const std::vector<MapInput> all = {
            {{"Missing", Made::missing, "", "the file does not exist"}},
            {{"Unreadable", Made::unreadable, threeByTwo, "access is denied"}},
            {{"Folder", Made::folder, "", "it is a folder"}},
            {{"TooBig", Made::huge, "", "the file is too large"}},
            {{"Empty", Made::bytes, "", noColumns}},
            {{"TruncatedInARow", Made::bytes, "3\r\n2\r\n001020\r\n01A", ""}, 3, 2, {"00", "10", "20", "01", "A", ""}},
            {{"TruncatedBeforeARow", Made::bytes, "3\r\n2\r\n001020\r\n", "it announces 2 rows but holds only 1"}},
            {{"BinaryGarbage", Made::bytes, binaryGarbage(), noColumns}},
            {{"HugeHeader", Made::bytes, "32767\r\n32767\r\n00\r\n", "a map holds at most 32767 cells"}},
            {{"LfOnly", Made::bytes, "3\n2\n001020\n01A300\n", ""}, 3, 2, threeByTwoCodes},
            {{"CrOnly", Made::bytes, "3\r2\r001020\r01A300\r", ""}, 3, 2, threeByTwoCodes},
            // Each byte is a Windows-1252 character: "é" and "è" are two characters each.
            {{"Utf8", Made::bytes, "2\r\n1\r\n\xC3\xA9\xC3\xA8\r\n", ""}, 2, 1, {"Ã©", "Ã¨"}, true},
            {{"Utf8WithByteOrderMark", Made::bytes, "\xEF\xBB\xBF" + threeByTwo, noColumns}},
        };
        return all;
    }

protected:
    MapReaderFaults() { form->currentMap()->Item(7)->setImage("A3"); }
};

TEST_P(MapReaderFaults, RefuseOrTolerate)
{
    const Reader& reader = readers()[std::size_t(std::get<0>(GetParam()))];
    const MapInput& input = inputs()[std::size_t(std::get<1>(GetParam()))];
    const MAP* map = form->currentMap().get();
    const std::vector<std::string> before = codes();
    if (read(reader, input)) {
        EXPECT_EQ(form->currentMap()->Cols(), input.cols);
        EXPECT_EQ(form->currentMap()->Rows(), input.rows);
        EXPECT_EQ(codes(), input.codes);
        EXPECT_EQ(form->mapFileName(), programFile(reader.file));
        EXPECT_TRUE(cell(input.cols * input.rows - 1).visible);
        EXPECT_FALSE(cell(input.cols * input.rows).visible) << "the cells of the old map are hidden";
        if (input.savesBack) {
            form->mnuSave();
            EXPECT_EQ(platform.messages(), std::vector<QString>{});
            EXPECT_EQ(readBytes(programFile(reader.file)), input.bytes);
        }
        return;
    }
    EXPECT_EQ(form->currentMap().get(), map);
    EXPECT_EQ(codes(), before);
    EXPECT_EQ(form->mapFileName(), "") << "a file that failed does not become the current file";
    EXPECT_EQ(form->imgTile()->cellCount(), 400);
    EXPECT_TRUE(cell(399).visible);
}

INSTANTIATE_READER_TABLE(MapReaderFaults);

// The palette picture, read by Load Palette: nothing but a whole picture replaces the
// palette.
class PaletteReaderFaults : public TileMapReaderFaults {
public:
    static const std::vector<Reader>& readers()
    {
        static const std::vector<Reader> all = {
            {"LoadPalette", "palettes/p.bmp", [](TileMapFileFaults& t) { t.form->mnuLoadPal(); }},
        };
        return all;
    }

    static const std::vector<Input>& inputs()
    {
        const std::string flatPicture = core::encodeBmp(core::makePicture(256, 64, blockColour(3, 0)));
        static const std::vector<Input> all = {
            {"Missing", Made::missing, "", "the file does not exist"},
            {"Unreadable", Made::unreadable, flatPicture, "access is denied"},
            {"Folder", Made::folder, "", "it is a folder"},
            {"TooBig", Made::huge, "", "the file is too large"},
            {"Empty", Made::bytes, "", "unsupported image format"},
            {"Truncated", Made::bytes, flatPicture.substr(0, 20000), "the file is truncated"},
            {"BinaryGarbage", Made::bytes, binaryGarbage(), "unsupported image format"},
            {"HugeBitmapHeader", Made::bytes, bitmapHeaderOnly(20000, 20000), "picture too large (20000 × 20000)"},
            {"HugePngHeader", Made::bytes, hugePngHeader(), "picture too large (30000 × 30000)"},
        };
        return all;
    }

protected:
    PaletteReaderFaults() { form->palette()->pressPalette({40, 32}); }
};

TEST_P(PaletteReaderFaults, Refuse)
{
    const Reader& reader = readers()[std::size_t(std::get<0>(GetParam()))];
    const Input& input = inputs()[std::size_t(std::get<1>(GetParam()))];
    const QImage picture = form->palette()->palettePicture();
    const QSize size = form->palette()->size();
    EXPECT_FALSE(read(reader, input)) << "every one of these is refused";
    const auto messages = platform.messages();
    EXPECT_TRUE(!messages.empty() && messages.back().endsWith("The palette was not changed."));
    EXPECT_EQ(form->palette()->palettePicture(), picture);
    EXPECT_EQ(form->palette()->size(), size);
    EXPECT_EQ(form->palette()->Tag(), "11") << "the current tile stays";
    EXPECT_EQ(colourAt(form->palette()->previewPicture(), 15, 15), blockColour(1, 1));
}

INSTANTIATE_READER_TABLE(PaletteReaderFaults);

} // namespace
