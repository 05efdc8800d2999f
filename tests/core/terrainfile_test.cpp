/*
 * Checks the terrain text format in both directions, first on strings and then on files in a
 * temporary folder. Writing must give exact bytes, a header with width and height and then one
 * line per row. Reading is lenient: it takes numbers in order whatever the line breaks, fills what
 * is missing, and reports how many cells were declared and found. A file without a header, or one
 * that cannot be read, must leave the terrain as it was. The terrains are therefore often filled
 * beforehand with a number that would show a stray write.
 */
#include "terrainfile.h"

#include "fileio.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

using core::TerrainMap;

namespace {

// The first number takes 3 characters and 11 blanks fill up to 14, where the second begins. With
// the line end the header is 19 bytes long.
const std::string header3x3 = " 3 " + std::string(11, ' ') + " 3 \r\n";

// Cell i goes to column i % width of row i / width. With an empty list the loop does not run, so
// the cells stay as constructed and a width of 0 is never divided by.
TerrainMap terrainOf(int width, int height, const std::vector<std::int16_t>& rowMajor)
{
    TerrainMap terrain;
    terrain.width = width;
    terrain.height = height;
    for (std::size_t i = 0; i < rowMajor.size(); ++i)
        terrain.cells.set(std::int64_t(i) % width, std::int64_t(i) / width, rowMajor[i]);
    return terrain;
}

// The size comes from the caller and not from the terrain, so a test can also look at cells
// outside the terrain's own width and height.
std::vector<std::int16_t> rectangle(const TerrainMap& terrain, int width, int height)
{
    std::vector<std::int16_t> cells;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            cells.push_back(terrain.cells(x, y));
    return cells;
}

TEST(TerrainFile, WritesByteForByte)
{
    struct Case {
        const char* name;
        TerrainMap terrain;
        std::string bytes;
    };
    // A number that is not negative has a blank in front where a negative one has its minus, and a
    // blank follows both: 4 and -1 give " 4 -1 ". A row without cells still gets its line end, as
    // the case of width 0 shows.
    const std::vector<Case> cases = {
        {"fresh 3 x 3", terrainOf(3, 3, {}), header3x3 + " 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n"},
        {"worked 3 x 2", terrainOf(3, 2, {0, 1, 2, 16, 17, 175}),
            " 3 " + std::string(11, ' ') + " 2 \r\n 0  1  2 \r\n 16  17  175 \r\n"},
        {"negative cell", terrainOf(2, 1, {4, -1}), " 2 " + std::string(11, ' ') + " 1 \r\n 4 -1 \r\n"},
        {"every length of form", terrainOf(9, 1, {9, 10, 99, 100, 999, 1000, -32768, 32767, 5}),
            " 9 " + std::string(11, ' ') + " 1 \r\n 9  10  99  100  999  1000 -32768  32767  5 \r\n"},
        {"height 0", terrainOf(4, 0, {}), " 4 " + std::string(11, ' ') + " 0 \r\n"},
        {"width 0", terrainOf(0, 2, {}), " 0 " + std::string(11, ' ') + " 2 \r\n\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::formatTerrain(c.terrain), c.bytes) << c.name;
    // The header takes 19 bytes and each of the three rows 9 for its numbers and 2 for its line
    // end: 19 + 3 * 11 = 52.
    EXPECT_EQ(core::formatTerrain(terrainOf(3, 3, {})).size(), 52u);
    EXPECT_EQ(core::formatTerrain(terrainOf(3, 2, {0, 1, 2, 16, 17, 175})).size(), 45u);
}

TEST(TerrainFile, ReadsWhatItWrote)
{
    const TerrainMap saved = terrainOf(3, 2, {0, 1, 2, 16, 17, 175});
    TerrainMap loaded;
    ASSERT_EQ(core::parseTerrain(core::formatTerrain(saved), loaded).parse, core::TerrainParse::ok);
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(rectangle(loaded, 3, 2), rectangle(saved, 3, 2));
}

TEST(TerrainFile, ReadsTheNumbersWhateverTheLines)
{
    // In the last file the lines hold two, two, three and one numbers, so a row of the terrain
    // cannot be taken from a line of the file; only the width tells where a row ends.
    const std::vector<std::string> files = {
        "3 2 0 1 2 16 17 175",
        "3\r\n2\r\n0\r\n1\r\n2\r\n16\r\n17\r\n175\r\n",
        "3,2\n0 1\n2 16 17\n175",
    };
    for (const auto& file : files) {
        TerrainMap terrain;
        ASSERT_EQ(core::parseTerrain(file, terrain).parse, core::TerrainParse::ok) << file;
        EXPECT_EQ(rectangle(terrain, 3, 2), (std::vector<std::int16_t>{0, 1, 2, 16, 17, 175})) << file;
    }
}

TEST(TerrainFile, ToleratesFilesThatDisagreeWithTheirHeader)
{
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::int16_t> expected; // the 3 x 3 rectangle after reading over 9s
    };
    // A missing number or a word gives its cell the last number read, or 0 if there was none yet.
    // A number too large for 16 bits is different: its cell keeps what it held, here the 9 put
    // there beforehand.
    const std::vector<Case> cases = {
        {"short file repeats the last number", "3 3 1 2 3 4", {1, 2, 3, 4, 4, 4, 4, 4, 4}},
        {"header alone clears the rectangle", "3 3", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"number beyond 16 bits keeps its cell", "3 3 1 40000 3 4 5 6 7 8 9", {1, 9, 3, 4, 5, 6, 7, 8, 9}},
        {"a word is skipped like a missing number", "3 3 1 x 3 4 5 6 7 8 9", {1, 1, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        TerrainMap terrain = terrainOf(3, 3, std::vector<std::int16_t>(9, 9));
        ASSERT_EQ(core::parseTerrain(c.file, terrain).parse, core::TerrainParse::ok) << c.name;
        EXPECT_EQ(rectangle(terrain, 3, 3), c.expected) << c.name;
    }
}

TEST(TerrainFile, OnlyTheReadRectangleChanges)
{
    TerrainMap terrain = terrainOf(5, 5, std::vector<std::int16_t>(25, 7));
    ASSERT_EQ(core::parseTerrain("2 2 1 2 3 4", terrain).parse, core::TerrainParse::ok);
    EXPECT_EQ(terrain.width, 2);
    EXPECT_EQ(terrain.height, 2);
    // The second row of the file lands at (0, 1), the sixth number here, because the grid's rows
    // do not move closer together when the width shrinks from 5 to 2.
    EXPECT_EQ(rectangle(terrain, 5, 5), (std::vector<std::int16_t>{1, 2, 7, 7, 7, 3, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                             7, 7, 7, 7}));
}

TEST(TerrainFile, WithoutAHeaderNothingChanges)
{
    // The file "5" has a width but no height. The width may not be stored before the height has
    // been read as well, or the terrain would come out 5 wide.
    for (const std::string file : {"", "   \r\n", "5", "abc def", "\x01\x02\xff"}) {
        TerrainMap terrain = terrainOf(3, 3, std::vector<std::int16_t>(9, 9));
        EXPECT_EQ(core::parseTerrain(file, terrain).parse, core::TerrainParse::noHeader) << file;
        EXPECT_EQ(terrain.width, 3);
        EXPECT_EQ(terrain.height, 3);
        EXPECT_EQ(rectangle(terrain, 3, 3), std::vector<std::int16_t>(9, 9));
    }
}

TEST(TerrainFile, CellsBeyondTheGridAreReadAndDropped)
{
    // 1002 columns: the last number of each row belongs to column 1001 and is dropped.
    std::string file = "1002 2 ";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 1002; ++x)
            file += std::to_string(x == 1001 ? 500 + y : y + 1) + " ";
    TerrainMap terrain;
    ASSERT_EQ(core::parseTerrain(file, terrain).parse, core::TerrainParse::ok);
    EXPECT_EQ(terrain.width, 1002);
    EXPECT_EQ(terrain.cells(1000, 0), 1);
    // If the number of column 1001 were left unread instead of dropped, the 500 at the end of the
    // first row would land here. The width stays 1002 all the same.
    EXPECT_EQ(terrain.cells(0, 1), 2);
    EXPECT_EQ(terrain.cells(1000, 1), 2);
}

TEST(TerrainFile, AHugeHeaderReadsOnlyWhatTheFileHolds)
{
    TerrainMap terrain;
    // The header declares about 4.6 * 10^18 cells, far too many to walk through, so the work has
    // to be bounded by the grid and the file. After 5, 6 and 7 the last number repeats up to the
    // grid's last cell, (1000, 1000).
    ASSERT_EQ(core::parseTerrain("2147483647 2147483647 5 6 7", terrain).parse, core::TerrainParse::ok);
    EXPECT_EQ(terrain.width, 2147483647);
    EXPECT_EQ(terrain.height, 2147483647);
    EXPECT_EQ(terrain.cells(0, 0), 5);
    EXPECT_EQ(terrain.cells(1, 0), 6);
    EXPECT_EQ(terrain.cells(2, 0), 7);
    EXPECT_EQ(terrain.cells(1000, 0), 7);
    EXPECT_EQ(terrain.cells(1000, 1000), 7);
}

TEST(TerrainFile, OnlySizesWithinTheGridCanBeWritten)
{
    // Only the upper limit of 1001 counts: a size of zero or below fits, since it has no cells to
    // write.
    EXPECT_TRUE(core::terrainFitsGrid(terrainOf(1001, 1001, {})));
    EXPECT_TRUE(core::terrainFitsGrid(terrainOf(-4, 0, {})));
    EXPECT_FALSE(core::terrainFitsGrid(terrainOf(1002, 1, {})));
    EXPECT_FALSE(core::terrainFitsGrid(terrainOf(1, 2147483647, {})));
}

TEST(TerrainFile, TheLargestTerrainReadsBackAsWritten)
{
    // The fixed seed makes the same terrain on each run, so a failure can be repeated.
    std::mt19937 random(5);
    auto saved = std::make_unique<TerrainMap>();
    saved->width = core::TerrainGrid::side;
    saved->height = core::TerrainGrid::side;
    // About one cell in eight takes the low 16 bits of a random number, so negative and long
    // numbers occur too; the others lie between 0 and 175.
    for (int y = 0; y < core::TerrainGrid::side; ++y)
        for (int x = 0; x < core::TerrainGrid::side; ++x)
            saved->cells(x, y) = std::int16_t(random() % 8 ? random() % 176 : random());
    TempFolder folder;
    const std::string path = folder.file("largest.map");
    ASSERT_FALSE(core::writeTerrainFile(path, *saved));
    auto loaded = std::make_unique<TerrainMap>();
    const core::TerrainFileRead read = core::readTerrainFile(path, *loaded);
    ASSERT_TRUE(read.loaded());
    EXPECT_FALSE(read.isShort());
    // Compares the whole grid in one go, which relies on its rows lying one after another in
    // memory without gaps.
    EXPECT_EQ(std::memcmp(loaded->cells.row(0), saved->cells.row(0), sizeof(std::int16_t) * 1001 * 1001), 0);
    EXPECT_EQ(readBytes(path), core::formatTerrain(*loaded));
}

TEST(TerrainFile, TellsWhenTheFileIsShorterThanItsHeader)
{
    struct Case {
        const char* name;
        std::string file;
        std::int64_t declared;
        std::int64_t found;
    };
    std::string tallerThanTheGrid = "2 1500";
    for (int i = 0; i < 2 * 1200; ++i)
        tallerThanTheGrid += " 3";
    // The cells declared are width times height, or 0 when a side is not positive, and the product
    // needs 64 bits for the huge header. The numbers found stop at that count, so the 7 and 8
    // after six cells are not counted. A word counts as found because it uses up a cell: "1 x 3"
    // gives 3 of 4.
    const std::vector<Case> cases = {
        {"every cell", "3 2 1 2 3 4 5 6", 6, 6},
        {"more numbers than cells", "3 2 1 2 3 4 5 6 7 8", 6, 6},
        {"four numbers for nine cells", "3 3 1 2 3 4", 9, 4},
        {"the header alone", "3 3\r\n", 9, 0},
        {"a huge header and one number", "99999999 99999999 7", 99999999LL * 99999999LL, 1},
        {"a word takes its cell", "2 2 1 x 3", 4, 3},
        {"rows beyond the grid are counted", tallerThanTheGrid, 3000, 2400},
        {"no cell declared", "0 5", 0, 0},
        {"a negative size", "-3 4 1 2", 0, 0},
    };
    for (const Case& c : cases) {
        auto terrain = std::make_unique<TerrainMap>();
        const core::TerrainFileRead read = core::parseTerrain(c.file, *terrain);
        ASSERT_TRUE(read.loaded()) << c.name;
        EXPECT_EQ(read.cellsDeclared, c.declared) << c.name;
        EXPECT_EQ(read.numbersFound, c.found) << c.name;
        EXPECT_EQ(read.isShort(), c.found < c.declared) << c.name;
    }
}

TEST(TerrainFile, AFileThatCannotBeReadChangesNothing)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("folder.map"));
    const std::string tooLarge = folder.file("large.map");
    writeBytes(tooLarge, "3 3 1 2 3 4 5 6 7 8 9 ");
    // The file still begins with a complete 3 x 3 terrain, so its size alone, one byte over the
    // limit, is the reason to refuse it.
    std::filesystem::resize_file(tooLarge, core::maxReadBytes + 1);
    for (const std::string& path : {folder.file("missing.map"), folder.file("folder.map"), tooLarge}) {
        TerrainMap terrain = terrainOf(5, 4, std::vector<std::int16_t>(20, 7));
        const core::TerrainFileRead read = core::readTerrainFile(path, terrain);
        ASSERT_TRUE(read.error) << path;
        EXPECT_EQ(read.error->path, path);
        EXPECT_FALSE(read.loaded());
        EXPECT_EQ(terrain.width, 5);
        EXPECT_EQ(terrain.height, 4);
        EXPECT_EQ(rectangle(terrain, 5, 4), std::vector<std::int16_t>(20, 7));
    }
}

// The address space of this process, from the kernel's own account.
std::size_t addressSpaceBytes()
{
    // The line gives the size in units of 1024 bytes after the 7 characters of "VmSize:"; stoull
    // skips the blanks and stops at the unit. Without such a line the result is 0, and then the
    // comparison below holds by itself.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

TEST(TerrainFile, SavingAnEmptyRectangleKeepsNoMemory)
{
    TempFolder folder;
    const std::string path = folder.file("empty.map");
    for (const auto& [width, height] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{-3, -3}}) {
        const TerrainMap terrain = terrainOf(width, height, {});
        ASSERT_FALSE(core::writeTerrainFile(path, terrain));
        // Measured after a first save, so memory that is taken once and kept does not count. The
        // 64 saves that follow may add less than 32 MiB together, so holding on to 512 KiB per
        // save would fail.
        const std::size_t before = addressSpaceBytes();
        for (int save = 0; save < 64; ++save)
            ASSERT_FALSE(core::writeTerrainFile(path, terrain));
        EXPECT_LT(addressSpaceBytes(), before + (std::size_t(32) << 20)) << width << " x " << height;
    }
}

} // namespace
