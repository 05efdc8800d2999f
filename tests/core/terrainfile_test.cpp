#include "terrainfile.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using core::TerrainMap;

namespace {

const std::string header3x3 = " 3 " + std::string(11, ' ') + " 3 \r\n";

TerrainMap terrainOf(int width, int height, const std::vector<std::int16_t>& rowMajor)
{
    TerrainMap terrain;
    terrain.width = width;
    terrain.height = height;
    for (std::size_t i = 0; i < rowMajor.size(); ++i)
        terrain.cells.set(std::int64_t(i) % width, std::int64_t(i) / width, rowMajor[i]);
    return terrain;
}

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
    const std::vector<Case> cases = {
        {"fresh 3 x 3", terrainOf(3, 3, {}), header3x3 + " 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n"},
        {"worked 3 x 2", terrainOf(3, 2, {0, 1, 2, 16, 17, 175}),
            " 3 " + std::string(11, ' ') + " 2 \r\n 0  1  2 \r\n 16  17  175 \r\n"},
        {"negative cell", terrainOf(2, 1, {4, -1}), " 2 " + std::string(11, ' ') + " 1 \r\n 4 -1 \r\n"},
        {"height 0", terrainOf(4, 0, {}), " 4 " + std::string(11, ' ') + " 0 \r\n"},
        {"width 0", terrainOf(0, 2, {}), " 0 " + std::string(11, ' ') + " 2 \r\n\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::formatTerrain(c.terrain), c.bytes) << c.name;
    EXPECT_EQ(core::formatTerrain(terrainOf(3, 3, {})).size(), 52u);
    EXPECT_EQ(core::formatTerrain(terrainOf(3, 2, {0, 1, 2, 16, 17, 175})).size(), 45u);
}

TEST(TerrainFile, ReadsWhatItWrote)
{
    const TerrainMap saved = terrainOf(3, 2, {0, 1, 2, 16, 17, 175});
    TerrainMap loaded;
    ASSERT_EQ(core::parseTerrain(core::formatTerrain(saved), loaded), core::TerrainParse::ok);
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(rectangle(loaded, 3, 2), rectangle(saved, 3, 2));
}

TEST(TerrainFile, ReadsTheNumbersWhateverTheLines)
{
    const std::vector<std::string> files = {
        "3 2 0 1 2 16 17 175",
        "3\r\n2\r\n0\r\n1\r\n2\r\n16\r\n17\r\n175\r\n",
        "3,2\n0 1\n2 16 17\n175",
    };
    for (const auto& file : files) {
        TerrainMap terrain;
        ASSERT_EQ(core::parseTerrain(file, terrain), core::TerrainParse::ok) << file;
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
    const std::vector<Case> cases = {
        {"short file repeats the last number", "3 3 1 2 3 4", {1, 2, 3, 4, 4, 4, 4, 4, 4}},
        {"header alone clears the rectangle", "3 3", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"number beyond 16 bits keeps its cell", "3 3 1 40000 3 4 5 6 7 8 9", {1, 9, 3, 4, 5, 6, 7, 8, 9}},
        {"a word is skipped like a missing number", "3 3 1 x 3 4 5 6 7 8 9", {1, 1, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        TerrainMap terrain = terrainOf(3, 3, std::vector<std::int16_t>(9, 9));
        ASSERT_EQ(core::parseTerrain(c.file, terrain), core::TerrainParse::ok) << c.name;
        EXPECT_EQ(rectangle(terrain, 3, 3), c.expected) << c.name;
    }
}

TEST(TerrainFile, OnlyTheReadRectangleChanges)
{
    TerrainMap terrain = terrainOf(5, 5, std::vector<std::int16_t>(25, 7));
    ASSERT_EQ(core::parseTerrain("2 2 1 2 3 4", terrain), core::TerrainParse::ok);
    EXPECT_EQ(terrain.width, 2);
    EXPECT_EQ(terrain.height, 2);
    EXPECT_EQ(rectangle(terrain, 5, 5), (std::vector<std::int16_t>{1, 2, 7, 7, 7, 3, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                             7, 7, 7, 7}));
}

TEST(TerrainFile, WithoutAHeaderNothingChanges)
{
    for (const std::string file : {"", "   \r\n", "5", "abc def", "\x01\x02\xff"}) {
        TerrainMap terrain = terrainOf(3, 3, std::vector<std::int16_t>(9, 9));
        EXPECT_EQ(core::parseTerrain(file, terrain), core::TerrainParse::noHeader) << file;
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
    ASSERT_EQ(core::parseTerrain(file, terrain), core::TerrainParse::ok);
    EXPECT_EQ(terrain.width, 1002);
    EXPECT_EQ(terrain.cells(1000, 0), 1);
    EXPECT_EQ(terrain.cells(0, 1), 2);
    EXPECT_EQ(terrain.cells(1000, 1), 2);
}

TEST(TerrainFile, AHugeHeaderReadsOnlyWhatTheFileHolds)
{
    TerrainMap terrain;
    ASSERT_EQ(core::parseTerrain("2147483647 2147483647 5 6 7", terrain), core::TerrainParse::ok);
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
    EXPECT_TRUE(core::terrainFitsGrid(terrainOf(1001, 1001, {})));
    EXPECT_TRUE(core::terrainFitsGrid(terrainOf(-4, 0, {})));
    EXPECT_FALSE(core::terrainFitsGrid(terrainOf(1002, 1, {})));
    EXPECT_FALSE(core::terrainFitsGrid(terrainOf(1, 2147483647, {})));
}

// A file of `width` × `height` random numbers after its header, in lines of `perLine`.
std::string randomFile(int width, int height, int perLine, const std::string& beforeHeader = "")
{
    std::mt19937 random(5);
    std::string file = beforeHeader + std::to_string(width) + " " + std::to_string(height) + "\r\n";
    for (std::int64_t i = 0; i < std::int64_t(width) * height; ++i)
        file += " " + std::to_string(int(random() % 300) - 20) + ((i + 1) % perLine ? " " : " \r\n");
    return file;
}

bool sameTerrain(const TerrainMap& a, const TerrainMap& b)
{
    return a.width == b.width && a.height == b.height
        && std::memcmp(a.cells.row(0), b.cells.row(0), sizeof(std::int16_t) * 1001 * 1001) == 0;
}

TEST(TerrainFile, TheFileFormsAgreeWithTheBytes)
{
    struct Case {
        const char* name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"the largest terrain", randomFile(1001, 1001, 1001)},
        {"lines unlike rows", randomFile(900, 1000, 77)},
        {"a header after many blanks", randomFile(1001, 1001, 1001, std::string(5000, ' '))},
        {"a word among the numbers", randomFile(1001, 600, 1001) + " x " + randomFile(1001, 300, 1001)},
        {"a small file", "3 2 1 2 3"},
        {"no header", std::string(2 << 20, 'z')},
    };
    TempFolder folder;
    const std::string path = folder.file("terrain.map");
    for (const Case& c : cases) {
        writeBytes(path, c.file);
        auto fromBytes = std::make_unique<TerrainMap>(terrainOf(5, 5, std::vector<std::int16_t>(25, 7)));
        auto fromFile = std::make_unique<TerrainMap>(*fromBytes);
        const core::TerrainParse parse = core::parseTerrain(c.file, *fromBytes);
        const core::TerrainFileRead read = core::readTerrainFile(path, *fromFile);
        EXPECT_FALSE(read.error) << c.name;
        EXPECT_EQ(read.parse, parse) << c.name;
        EXPECT_TRUE(sameTerrain(*fromFile, *fromBytes)) << c.name;
        if (parse == core::TerrainParse::ok && core::terrainFitsGrid(*fromFile)) {
            ASSERT_FALSE(core::writeTerrainFile(path, *fromFile)) << c.name;
            EXPECT_EQ(readBytes(path), core::formatTerrain(*fromFile)) << c.name;
        }
    }
    TerrainMap kept;
    EXPECT_TRUE(core::readTerrainFile(folder.file("missing.map"), kept).error);
}

} // namespace
