/*
 * Runs the command line program's commands in-process and compares their exit status, their
 * messages and the files they write with exact expectations. Each test starts from its own folder
 * with small textures in it, writes its input there byte by byte, then calls a command through the
 * fixture, which keeps the captured output for the checks that follow. Many tests walk a table of
 * cases through one loop and afterwards check that refused commands left no output and changed no
 * input. Two parts stand apart: the map checker is called directly, without files, and the last
 * test starts the built program through the shell, because it needs a real standard output.
 */
#include "commands.h"
#include "mapcheck.h"

#include "bmp.h"
#include "fileio.h"
#include "tempfolder.h"
#include "texturefolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// GoogleTest builds a new fixture for each test, so files, links and captured text never pass from
// one test to the next.
class Cli : public ::testing::Test {
protected:
    // Textures 0 to 7 get a picture, data/editor/p0.bmp to p7.bmp. Tests rely on higher and
    // negative numbers having none.
    Cli() { writeTextures(folder.path(), "/data/editor/", 8); }

    std::string file(const std::string& name) const { return folder.file(name); }

    // Takes a plain function pointer, so a command with a further parameter must be wrapped in a
    // lambda without captures; such a lambda cannot reach the fixture, and the folder has to
    // travel in the arguments instead. GoogleTest allows one capture per stream at a time, so both
    // are ended here before the status is returned. Each call replaces `out` and `err`.
    int run(int (*command)(const std::vector<std::string>&), std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = command(arguments);
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // Gives the render command the fixture's folder as its default game folder, so the arguments
    // need no --data. Standard output is not captured: `out` still holds the text of the last
    // run().
    int render(std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStderr();
        const int status = renderCommand(arguments, folder.path());
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    TempFolder folder;
    std::string out;
    std::string err;
};

TEST_F(Cli, RendersATerrainWithItsTextures)
{
    // The strict form of a terrain: width and height in padded fields, then one line per row, each
    // ended by CR LF. Here 3 columns and 2 rows hold the textures 0 to 5 in reading order, so a
    // cell's index is also its texture number.
    writeBytes(file("t.map"), " 3 " + std::string(11, ' ') + " 2 \r\n 0  1  2 \r\n 3  4  5 \r\n");
    ASSERT_EQ(render({file("t.map"), file("t.png"), "--tile-size", "4"}), 0) << err;
    const QImage picture(QString::fromStdString(file("t.png")));
    // 3 columns and 2 rows of 4 pixels each. Asserted, because the loop below reads pixels that a
    // smaller picture would not have.
    ASSERT_EQ(picture.size(), QSize(12, 8));
    // Samples one pixel inside each tile: n = 4 is column 1, row 1, hence pixel (6, 5), which must
    // have the colour of texture 4. A swap of rows and columns or a shift by one tile would show.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(picture.pixel(4 * (n % 3) + 2, 4 * (n / 3) + 1), textureColour(n)) << n;
}

TEST_F(Cli, DrawsATextureWithNoPictureBlack)
{
    // -1 and 9 have no picture among the eight textures; check accepts the file.
    writeBytes(file("t.map"), " 3 " + std::string(11, ' ') + " 2 \r\n 1 -1  9 \r\n-1  9  9 \r\n");
    ASSERT_EQ(run(checkCommand, {file("t.map")}), 0) << out;
    ASSERT_EQ(render({file("t.map"), file("t.png"), "--tile-size", "2"}), 0) << err;
    const QImage picture(QString::fromStdString(file("t.png")));
    ASSERT_EQ(picture.size(), QSize(6, 4));
    const std::uint32_t black = 0xFF000000u;
    // Only the first cell names a texture that has a picture.
    const std::uint32_t expected[] = {textureColour(1), black, black, black, black, black};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(picture.pixel(2 * (n % 3) + 1, 2 * (n / 3)), expected[n]) << n;
    const std::string textures = file("data/editor/p");
    // Compared whole, so that one line per texture is proved, not one per cell: -1 stands in cells
    // 1 and 3, 9 in cells 2, 4 and 5.
    EXPECT_EQ(err, "tolvek-cli: " + file("t.map") + ": texture -1 has no picture (" + textures + "-1.bmp): its 2 cells are drawn black\n"
            + "tolvek-cli: " + file("t.map") + ": texture 9 has no picture (" + textures + "9.bmp): its 3 cells are drawn black\n");
}

TEST_F(Cli, RefusesWhatItCannotRender)
{
    // Declares 1001 × 1001 cells but holds a single number, so the strict reading would refuse it;
    // the case on picture size therefore reads it with --lenient.
    writeBytes(file("big.map"), "1001 1001 0");
    writeBytes(file("broken.map"), "1 1 7");
    // Replaces a good texture by a file that is no bitmap. Unlike a texture without a file, which
    // is drawn black, one that cannot be decoded makes the command fail.
    writeBytes(file("data/editor/p7.bmp"), "no bitmap");
    writeBytes(file("text.map"), "hello");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Status 1 stands for work that failed, 2 for a command line that is wrong in itself. The size
    // in the first case is 1001 × 64 = 64064 pixels a side, at 4 bytes a pixel 16416784384 bytes,
    // or 15656 MB of 1048576 bytes. In the strict reading of "hello" the position 1:6 is the
    // column just after its five characters.
    const Case cases[] = {
        {{file("big.map"), file("o.png"), "--tile-size", "64", "--lenient"}, 1, "64064 × 64064 pixels, 15656 MB"},
        {{file("broken.map"), file("o.png"), "--lenient"}, 1, "p7.bmp: "},
        {{file("text.map"), file("o.png"), "--lenient"}, 1, "not a terrain file"},
        {{file("text.map"), file("o.png")}, 1, "text.map:1:6: the last line does not end with CR LF"},
        {{file("absent.map"), file("o.png")}, 1, "absent.map: no such file"},
        {{file("big.map"), file("o.png"), "--tile-size", "0"}, 2, "--tile-size must be a whole number from 1 to 64"},
        {{file("big.map")}, 2, "render takes a terrain file and a picture"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render(c.arguments), c.status) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // The cases share one output name, so a single look after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(file("o.png")));
}

TEST_F(Cli, SaysWhyAFileCannotBeReadOrWritten)
{
    const std::string terrain = " 1 " + std::string(11, ' ') + " 1 \r\n 0 \r\n";
    writeBytes(file("t.map"), terrain);
    // Opening a named pipe for reading normally waits for a writer, and none ever comes here: a
    // command that opened it before looking at its kind would hang the test.
    ASSERT_EQ(::mkfifo(file("pipe.map").c_str(), 0600), 0);
    std::filesystem::create_directory(file("folder.map"));
    writeBytes(file("huge.map"), terrain);
    // One byte more than the limit. The file still begins with a well formed terrain, and the
    // growth reads as zero bytes without their being written one by one.
    std::filesystem::resize_file(file("huge.map"), core::maxReadBytes + 1);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The last case has a readable terrain, so the failure comes from the output side, and the
    // message must name the folder that is lacking as well as the file.
    const Case cases[] = {
        {{file("pipe.map"), file("o.png")}, file("pipe.map") + ": it is a named pipe, not a regular file"},
        {{"/dev/null", file("o.png")}, "/dev/null: it is a device, not a regular file"},
        {{file("folder.map"), file("o.png")}, file("folder.map") + ": it is a folder, not a file"},
        {{file("huge.map"), file("o.png")}, file("huge.map") + ": the file is larger than 64 MB (67108864 bytes), the most that is read"},
        {{file("t.map"), file("none/o.png")}, file("none/o.png") + ": the folder " + file("none") + " does not exist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render(c.arguments), 1) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Check goes on after a file it cannot read: both files are reported in one run. Its findings
    // go to standard output, whereas the other commands' errors are looked for in `err`.
    EXPECT_EQ(run(checkCommand, {file("pipe.map"), file("huge.map")}), 1);
    EXPECT_NE(out.find(file("pipe.map") + ": it is a named pipe, not a regular file"), std::string::npos) << out;
    EXPECT_NE(out.find(file("huge.map") + ": the file is larger than 64 MB"), std::string::npos) << out;
    EXPECT_EQ(run(formatCommand, {file("t.map"), file("none/t.map")}), 1);
    EXPECT_NE(err.find("the folder " + file("none") + " does not exist"), std::string::npos) << err;
}

TEST_F(Cli, CutsATilesetAsTheEditorDoes)
{
    // A sheet of 8 by 2 tiles of 32 pixels, narrower than the 16 tiles that a row of numbers
    // counts.
    core::Picture sheet = core::makePicture(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.setPixel(x, y, textureColour(x / 32 + 16 * (y / 32)));
    writeBytes(file("set.bmp"), core::encodeBmp(sheet));
    // Three rows of 16 make the 48 pictures p0 to p47, one row more than the sheet holds.
    ASSERT_EQ(run(cutCommand, {file("set.bmp"), file("out"), "--rows", "3"}), 0) << err;
    const auto colour = [&](int n) { return QImage(QString::fromStdString(file("out/p" + std::to_string(n) + ".bmp"))).pixel(5, 5); };
    EXPECT_EQ(colour(17), textureColour(17));
    // Tile 8 lies right of the 256 pixels of width and tile 47 below the 64 of height; both are
    // written, filled with white.
    EXPECT_EQ(colour(8), 0xFFFFFFFFu) << "beyond the tileset";
    EXPECT_EQ(colour(47), 0xFFFFFFFFu);
    EXPECT_FALSE(std::filesystem::exists(file("out/p48.bmp")));
}

TEST_F(Cli, NeverWritesOverAFileItReads)
{
    const std::string terrain = " 1 " + std::string(11, ' ') + " 1 \r\n 0 \r\n";
    writeBytes(file("s.map"), terrain);
    writeBytes(file("m.map"), "1\r\n1\r\n00\r\n");
    writeBytes(file("palette.bmp"), core::encodeBmp(core::makePicture(32, 32)));
    writeBytes(file("set.bmp"), core::encodeBmp(core::makePicture(64, 32)));
    // The links give an input a second name, with another extension or folder. Comparing paths
    // would miss them, so these cases pass only if the command finds out that two names lead to
    // the same file.
    std::filesystem::create_symlink(file("s.map"), file("link.png"));
    std::filesystem::create_hard_link(file("palette.bmp"), file("hard.png"));
    std::filesystem::create_directory(file("tex"));
    // Cutting writes p0.bmp before p1.bmp would be reached, and p1.bmp leads to the sheet itself.
    // That p0.bmp is absent at the end shows that the whole set of outputs is checked before the
    // first is written.
    std::filesystem::create_symlink(file("set.bmp"), file("tex/p1.bmp"));
    const std::string texture = file("data/editor/p0.bmp");
    std::filesystem::create_symlink(file("s.map"), file("link.tmx"));
    // Exporting to s.tmx also writes a picture named after it, s-textures.png. The clash is with
    // that second output, not with the one on the command line.
    std::filesystem::create_symlink(texture, file("s-textures.png"));
    std::filesystem::create_hard_link(file("palette.bmp"), file("hard.tmj"));
    // Read before any command runs, for the comparison at the end.
    const std::string textureBytes = readBytes(texture);
    struct Case {
        int (*command)(const std::vector<std::string>&);
        std::vector<std::string> arguments;
        const char* message;
    };
    // The default game folder is empty here, so the terrain cases must name theirs with --data.
    const auto renderHere = [](const std::vector<std::string>& arguments) { return renderCommand(arguments, ""); };
    const auto exportHere = [](const std::vector<std::string>& arguments) { return exportTmxCommand(arguments, ""); };
    const Case cases[] = {
        {renderHere, {file("s.map"), file("s.map"), "--data", folder.path()}, "this is the terrain file"},
        {renderHere, {file("s.map"), file("link.png"), "--data", folder.path()}, "this is the terrain file"},
        {renderHere, {file("s.map"), texture, "--data", folder.path()}, "this is the texture picture"},
        {renderMapCommand, {file("m.map"), file("palette.bmp"), file("m.map")}, "this is the map file"},
        {renderMapCommand, {file("m.map"), file("palette.bmp"), file("hard.png")}, "this is the palette picture"},
        {formatCommand, {file("s.map"), file("link.png")}, "to rewrite a file in place, give it alone"},
        {formatCommand, {file("s.map"), file("s.map")}, "this is the terrain file"},
        {cutCommand, {file("set.bmp"), file("tex"), "--rows", "1"}, "this is the tileset picture"},
        {exportHere, {file("s.map"), file("link.tmx"), "--data", folder.path()}, "this is the terrain file"},
        {exportHere, {file("s.map"), file("s.tmx"), "--data", folder.path()}, "this is the texture picture"},
        {exportHere, {file("m.map"), file("hard.tmj"), "--palette", file("palette.bmp")}, "this is the palette picture"},
    };
    for (const Case& c : cases) {
        // The message alone would not do: a command could complain after having spoilt the file,
        // hence the byte comparisons after the loop.
        EXPECT_EQ(run(c.command, c.arguments), 1) << c.arguments[1];
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("nothing was written"), std::string::npos) << err;
    }
    EXPECT_EQ(readBytes(file("s.map")), terrain);
    EXPECT_EQ(readBytes(file("m.map")), "1\r\n1\r\n00\r\n");
    EXPECT_EQ(readBytes(texture), textureBytes);
    EXPECT_EQ(readBytes(file("palette.bmp")), core::encodeBmp(core::makePicture(32, 32)));
    EXPECT_EQ(readBytes(file("set.bmp")), core::encodeBmp(core::makePicture(64, 32)));
    EXPECT_FALSE(std::filesystem::exists(file("tex/p0.bmp"))) << "no texture is replaced";
    EXPECT_FALSE(std::filesystem::exists(file("s.tmx")));
}

TEST_F(Cli, ChecksEachFileAndFailsWhenOneIsBad)
{
    writeBytes(file("good.map"), " 1 " + std::string(11, ' ') + " 1 \r\n 5 \r\n");
    writeBytes(file("bad.scp"), "1\r\n");
    // A first line with a single number makes this a tile map, whose cells are two hexadecimal
    // digits each; the same .map extension serves terrains, whose first line holds two numbers.
    writeBytes(file("tiles.map"), "2\r\n1\r\n00A3\r\n");
    writeBytes(file("comma.map"), "3,1\r\n 0  1  2 \r\n");
    EXPECT_EQ(run(checkCommand, {file("good.map"), file("tiles.map"), file("comma.map")}), 0) << out;
    EXPECT_NE(out.find(file("tiles.map") + ": well formed (tile map)"), std::string::npos) << out;
    EXPECT_NE(out.find(file("comma.map") + ": well formed (terrain file)"), std::string::npos) << out;
    EXPECT_EQ(run(checkCommand, {file("good.map"), file("bad.scp"), file("none.per")}), 1);
    EXPECT_NE(out.find(file("good.map") + ": well formed (terrain file)"), std::string::npos) << out;
    EXPECT_NE(out.find(file("bad.scp") + ":2:1: script 0 is missing (script file)"), std::string::npos) << out;
    EXPECT_NE(out.find(file("none.per") + ": no such file"), std::string::npos) << out;
}

TEST(MapCheck, FindsTheFirstProblemOfAMapFile)
{
    struct Case {
        std::string bytes;
        int line; // 0: well formed
        int column;
        const char* message;
    };
    const Case cases[] = {
        {"3\r\n2\r\n003020\r\n01A300\r\n", 0, 0, ""},
        {"3\r\n2\r\n0030\r\n01A300\r\n", 3, 5, "6 characters expected, 4 found"},
        {"3\r\n2\r\n003g20\r\n01A300\r\n", 3, 4, "'g' is no tile code digit"},
        {"200\r\n200\r\n", 2, 1, "200 × 200 cells"},
        {"x\r\n2\r\n", 1, 1, "the number of columns must be a whole number"},
        {"1\r\n1\r\n00\r\n00\r\n", 4, 1, "text after the last row"},
        {"1\r\n2\r\n00\r\n", 4, 1, "row 1 is missing"},
    };
    for (const Case& c : cases) {
        const auto problem = checkMapFile(c.bytes);
        if (c.line == 0) {
            EXPECT_FALSE(problem) << c.bytes;
            continue;
        }
        // Asserted rather than expected, since the next lines dereference it.
        ASSERT_TRUE(problem) << c.bytes;
        EXPECT_EQ(problem->line, c.line) << c.bytes;
        EXPECT_EQ(problem->column, c.column) << c.bytes;
        EXPECT_NE(problem->message.find(c.message), std::string::npos) << problem->message;
    }
}

TEST_F(Cli, RendersAMapWithItsPaletteBlocks)
{
    core::Picture palette = core::makePicture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            palette.setPixel(x, y, textureColour(x / 32 + 2 * (y / 32)));
    writeBytes(file("palette.bmp"), core::encodeBmp(palette));
    // Two cells with the codes 11 and 01. The second is the telling one: its first digit is the
    // column and its second the row, so it means block (0, 1), colour 2; read the other way round
    // it would give colour 1.
    writeBytes(file("m.map"), "2\r\n1\r\n1101\r\n");
    ASSERT_EQ(run(renderMapCommand, {file("m.map"), file("palette.bmp"), file("m.png"), "--zoom", "1"}), 0) << err;
    const QImage picture(QString::fromStdString(file("m.png")));
    // At zoom 1 a cell is 16 pixels wide, half the side of its palette block.
    ASSERT_EQ(picture.size(), QSize(32, 16));
    EXPECT_EQ(picture.pixel(4, 4), textureColour(3)) << "code 11: block (1, 1)";
    EXPECT_EQ(picture.pixel(20, 4), textureColour(2)) << "code 01: block (0, 1)";
}

TEST_F(Cli, FormatWritesTheEditorsOwnForm)
{
    // Right in its values but loose in its form: bare LF line ends, one number to a line and no
    // end to the last line.
    writeBytes(file("loose.map"), "2 1\n4\n-1");
    ASSERT_EQ(run(formatCommand, {file("loose.map"), file("tidy.map"), "--lenient"}), 0) << err;
    EXPECT_EQ(readBytes(file("tidy.map")), " 2 " + std::string(11, ' ') + " 1 \r\n 4 -1 \r\n");
    // Column 4 is the LF itself, after the three characters "2 1". As no number changes, the
    // message must say that no value is dropped or replaced.
    EXPECT_NE(err.find("loose.map:1:4: an LF without CR ends the line); read as the editors read it, which drops or replaces no value"),
        std::string::npos)
        << err;
    // Given alone, the file is rewritten in place, with the same result as the copy. The strict
    // run after it then accepts that result, so formatting what has been formatted needs no
    // --lenient.
    ASSERT_EQ(run(formatCommand, {file("loose.map"), "--lenient"}), 0);
    EXPECT_EQ(readBytes(file("loose.map")), readBytes(file("tidy.map")));
    ASSERT_EQ(run(formatCommand, {file("loose.map")}), 0) << err;
    EXPECT_EQ(err, "") << "a file in the editor's form reads without a word";
}

TEST_F(Cli, RefusesWhatCheckRejectsAndTellsWhatALenientReadingRepairs)
{
    const std::string header3x1 = " 3 " + std::string(11, ' ') + " 1 \r\n";
    // Three cells are declared and four fields follow. The strict reading reports the surplus
    // field at column 17, ahead of the faults inside the earlier fields at columns 2 and 12.
    const std::string damaged = header3x1 + " 40000  5  abc  7 \r\n";
    writeBytes(file("d.map"), damaged);
    writeBytes(file("m.map"), "3\r\n1\r\n00g\r\n");
    writeBytes(file("palette.bmp"), core::encodeBmp(core::makePicture(64, 64)));
    const auto renderHere = [](const std::vector<std::string>& arguments) { return renderCommand(arguments, ""); };
    const auto exportHere = [](const std::vector<std::string>& arguments) { return exportTmxCommand(arguments, ""); };
    struct Refusal {
        int (*command)(const std::vector<std::string>&);
        std::vector<std::string> arguments;
        std::string message;
    };
    const Refusal refusals[] = {
        {formatCommand, {file("d.map")}, file("d.map") + ":2:17: row 0: 3 fields expected, 4 found (--lenient reads the file as the editors do)"},
        {renderHere, {file("d.map"), file("o.png"), "--data", folder.path()}, file("d.map") + ":2:17: row 0: 3 fields expected"},
        {renderMapCommand, {file("m.map"), file("palette.bmp"), file("o.png")}, file("m.map") + ":3:3: 'g' is no tile code digit"},
        {exportHere, {file("d.map"), file("o.tmx"), "--data", folder.path()}, file("d.map") + ":2:17: row 0: 3 fields expected"},
        {exportHere, {file("m.map"), file("o.tmj"), "--palette", file("palette.bmp")}, file("m.map") + ":3:3: 'g' is no tile code digit"},
    };
    for (const Refusal& c : refusals) {
        EXPECT_EQ(run(c.command, c.arguments), 1) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(readBytes(file("d.map")), damaged);
    EXPECT_FALSE(std::filesystem::exists(file("o.png")));
    EXPECT_FALSE(std::filesystem::exists(file("o.tmx")));
    EXPECT_FALSE(std::filesystem::exists(file("o.tmj")));

    struct Lenient {
        std::string bytes;
        std::string formatted;
        std::vector<std::string> told;
    };
    // Two kinds of bad value are repaired differently. 40000 is a number but does not fit 16 bits,
    // so its cell stays 0; "abc" is no number, so its cell repeats the last one read, 5. In the
    // third case four x, one number too long and one surplus field make 6 repairs, of which 5 are
    // listed and the rest counted as "and 1 more". Both x before the first number leave 0, as
    // there is nothing to repeat.
    const Lenient cases[] = {
        {damaged, header3x1 + " 0  5  5 \r\n",
            {"d.map: not in the editors' form (", "d.map:2:17: row 0: 3 fields expected, 4 found", "with 3 repairs:",
                "d.map:2:2: 40000 does not fit 16 bits: cell (0, 0) is left 0",
                "d.map:2:12: \"abc\" is no 32-bit number: cell (2, 0) takes the number before it, 5",
                "d.map:2:17: 1 field after the last cell is dropped"}},
        {"3 2 1 2 3 4", " 3 " + std::string(11, ' ') + " 2 \r\n 1  2  3 \r\n 4  4  4 \r\n",
            {"with 1 repair:", "d.map:1:12: the file ends after 4 of 6 cells: the 2 left take the last number read, 4"}},
        {"2 3 x x 1 x x 99999999999 8\r\n", " 2 " + std::string(11, ' ') + " 3 \r\n 0  0 \r\n 1  1 \r\n 1  1 \r\n",
            {"with 6 repairs:", "d.map:1:5: \"x\" is no 32-bit number: cell (0, 0) is left 0",
                "d.map:1:7: \"x\" is no 32-bit number: cell (1, 0) is left 0",
                "d.map:1:11: \"x\" is no 32-bit number: cell (1, 1) takes the number before it, 1", "and 1 more"}},
    };
    for (const Lenient& c : cases) {
        writeBytes(file("d.map"), c.bytes);
        EXPECT_EQ(run(formatCommand, {file("d.map"), file("f.map"), "--lenient"}), 0) << err;
        EXPECT_EQ(readBytes(file("f.map")), c.formatted) << c.bytes;
        for (const std::string& told : c.told)
            EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
    }
    // A header beyond the grid has no repairs told, but the file is still short.
    writeBytes(file("d.map"), "99999999 99999999 7");
    // --lenient does not excuse everything: 99999999 × 99999999 cells cannot be filled up from one
    // number, so the command fails.
    EXPECT_EQ(run(formatCommand, {file("d.map"), file("f.map"), "--lenient"}), 1);
    EXPECT_NE(err.find("which finds 1 number for the 9999999800000001 cells its header declares: the file is short"),
        std::string::npos) << err;
    // The reassuring words for files loose only in form must not appear for one that is short.
    EXPECT_EQ(err.find("drops or replaces no value"), std::string::npos) << err;

    writeBytes(file("m.map"), "3\r\n1\r\n0g1\r\n\r\n0101\r\n");
    EXPECT_EQ(run(renderMapCommand, {file("m.map"), file("palette.bmp"), file("o.png"), "--lenient"}), 0) << err;
    for (const std::string& told : {file("m.map") + ":3:2: 'g' is no tile code digit: it counts as 0",
             file("m.map") + ":3:4: row 0 holds 3 characters for 3 cells: its last cells have shorter codes",
             file("m.map") + ":5:1: 1 field after the last row is dropped"})
        EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
}

TEST_F(Cli, ReadsATerrainOrATileMapOnlyAsTheKindItIs)
{
    const std::string tileMap = "3\r\n2\r\n001020\r\n1146FA\r\n";
    const std::string terrain = "3,2\r\n 0  1  2 \r\n 3  4  5 \r\n";
    writeBytes(file("m.map"), tileMap);
    writeBytes(file("t.map"), terrain);
    writeBytes(file("palette.bmp"), core::encodeBmp(core::makePicture(64, 64)));
    const auto renderHere = [](const std::vector<std::string>& arguments) { return renderCommand(arguments, ""); };
    const auto exportHere = [](const std::vector<std::string>& arguments) { return exportTmxCommand(arguments, ""); };
    struct Case {
        int (*command)(const std::vector<std::string>&);
        std::vector<std::string> arguments;
        std::string message;
    };
    // The refusal must name the commands that do take this kind of file.
    const std::string asMap = file("m.map") + ": a tile-map editor's map, not a terrain file (its first line holds a single number): "
                                              "render-map draws it and export-tmx --palette exports it";
    const std::string asTerrain = file("t.map") + ": a terrain file, not a tile-map editor's map (its first line holds the width "
                                                  "and the height): render draws it, format rewrites it and export-tmx without "
                                                  "--palette exports it";
    // Most cases pass --lenient, which repairs values but must not turn one kind of file into the
    // other: read as a terrain, the tile map's numbers would be taken for texture numbers.
    const Case cases[] = {
        {formatCommand, {file("m.map")}, asMap},
        {formatCommand, {file("m.map"), "--lenient"}, asMap},
        {formatCommand, {file("m.map"), file("o.map"), "--lenient"}, asMap},
        {renderHere, {file("m.map"), file("o.png"), "--data", folder.path(), "--lenient"}, asMap},
        {exportHere, {file("m.map"), file("o.tmx"), "--data", folder.path(), "--lenient"}, asMap},
        {renderMapCommand, {file("t.map"), file("palette.bmp"), file("o.png"), "--lenient"}, asTerrain},
        {exportHere, {file("t.map"), file("o.tmx"), "--palette", file("palette.bmp"), "--lenient"}, asTerrain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.command, c.arguments), 1) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The usual hint at --lenient would mislead here, as that option leads to the same
        // refusal.
        EXPECT_EQ(err.find("--lenient reads"), std::string::npos) << err;
    }
    // The first two cases would have rewritten the tile map in place.
    EXPECT_EQ(readBytes(file("m.map")), tileMap);
    EXPECT_EQ(readBytes(file("t.map")), terrain);
    for (const char* written : {"o.map", "o.png", "o.tmx"})
        EXPECT_FALSE(std::filesystem::exists(file(written))) << written;
}

TEST_F(Cli, QuotesALongTokenShortAndControlCharactersEscaped)
{
    const std::string token(100'000, '9');
    const std::string header3x1 = " 3 " + std::string(11, ' ') + " 1 \r\n";
    writeBytes(file("long.map"), header3x1 + " 1 " + token + " 2 \r\n");
    // The literal is split because a \x escape takes in every hexadecimal digit that follows;
    // joined, the two zeros would become part of the escape.
    writeBytes(file("m.map"), "2\r\n1\r\n0\x1b" "00\r\n");
    writeBytes(file("palette.bmp"), core::encodeBmp(core::makePicture(64, 64)));
    // A long token is quoted by its first 40 characters and its full length in bytes.
    const std::string shown = "\"" + std::string(40, '9') + "…\" (100000 bytes)";
    EXPECT_EQ(run(formatCommand, {file("long.map")}), 1);
    EXPECT_NE(err.find("texture: " + shown + " is not a whole number"), std::string::npos) << err.substr(0, 300);
    // The bound leaves room for the path and the wording but not for the token of 100000
    // characters, should it be repeated elsewhere in the message. Failures print only the start of
    // `err` for the same reason.
    EXPECT_LT(err.size(), 400u);
    EXPECT_EQ(run(formatCommand, {file("long.map"), file("o.map"), "--lenient"}), 0);
    EXPECT_NE(err.find(shown + " is no 32-bit number"), std::string::npos) << err.substr(0, 300);
    EXPECT_LT(err.size(), 800u);
    EXPECT_EQ(run(renderMapCommand, {file("m.map"), file("palette.bmp"), file("o.png")}), 1);
    EXPECT_NE(err.find(":3:2: '\\x1B' is no tile code digit"), std::string::npos) << err;
    EXPECT_EQ(run(renderMapCommand, {file("m.map"), file("palette.bmp"), file("o.png"), "--lenient"}), 0);
    EXPECT_NE(err.find(":3:2: '\\x1B' is no tile code digit: it counts as 0"), std::string::npos) << err;
    // No raw escape character may reach the terminal, where it could start a control sequence.
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

TEST_F(Cli, TakesTheGameFolderByEitherName)
{
    writeBytes(file("t.map"), " 2 " + std::string(11, ' ') + " 1 \r\n 0  1 \r\n");
    const auto renderHere = [](const std::vector<std::string>& arguments) { return renderCommand(arguments, ""); };
    const auto exportHere = [](const std::vector<std::string>& arguments) { return exportTmxCommand(arguments, ""); };
    for (const char* option : {"--data", "--game"}) {
        EXPECT_EQ(run(renderHere, {file("t.map"), file("t.png"), option, folder.path()}), 0) << option << ": " << err;
        EXPECT_EQ(run(exportHere, {file("t.map"), file("t.tmx"), option, folder.path()}), 0) << option << ": " << err;
    }
    // --game clashes with --palette just as --data does, and the message speaks of --data
    // whichever name was typed. A clash of options is a wrong command line, hence status 2.
    EXPECT_EQ(run(exportHere, {file("t.map"), file("t.tmx"), "--game", folder.path(), "--palette", file("p.bmp")}), 2);
    EXPECT_NE(err.find("--data gives a terrain's textures and --palette a map's palette"), std::string::npos) << err;
}

// The program itself, its standard output sent to a full disk.
TEST_F(Cli, FailsWhenItsOutputCannotBeWritten)
{
    writeBytes(file("t.map"), " 1 " + std::string(11, ' ') + " 1 \r\n 0 \r\n");
    // Every write to /dev/full fails as on a full disk. The terrain is well formed, so the status
    // 1 can only come from the output. Standard error goes to a file, since the fixture's capture
    // is not used here.
    const std::string command = std::string(CLI_PROGRAM) + " check " + file("t.map") + " >/dev/full 2>" + file("err");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit status, which may be taken from it only if
    // the shell ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readBytes(file("err")), "tolvek-cli: standard output: the disk is full\n");
}

} // namespace
