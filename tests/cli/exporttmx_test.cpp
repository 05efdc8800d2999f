/*
 * Runs exportTmxCommand on terrains and maps written to a temporary folder and checks the tile
 * map, the atlas picture and the messages that come out. The fixture puts textures into the folder
 * and keeps what the last run wrote to stderr. Written tile maps are read back into the same
 * TileMapRead from TMX and TMJ, so one set of expectations can cover both forms. In the cell
 * numbers, 0 is an empty cell and any other number is the tile's id plus one.
 */
#include "commands.h"

#include "bmp.h"
#include "collisiontable.h"
#include "tempfolder.h"
#include "terrainfile.h"
#include "texturefolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <QImage>

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

// What the tests read back from a written tile map, in either format.
struct TileMapRead {
    // Both readers fill the struct by position, so a change to the order of its fields has to be
    // made in readTmx and readTmj too.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> gids;
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    int columns = 0;
    int tileCount = 0;
    // Keyed by tile id, which counts from 0 and is one less than the number in gids; a tile
    // without the property has no entry.
    std::map<int, bool> collision;
};

TileMapRead readTmx(const std::string& path)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    const auto map = document.child("map");
    const auto tileset = map.child("tileset");
    TileMapRead read{map.attribute("width").as_int(), map.attribute("height").as_int(), {},
        tileset.child("image").attribute("source").value(), tileset.child("image").attribute("width").as_int(),
        tileset.child("image").attribute("height").as_int(), tileset.attribute("columns").as_int(),
        tileset.attribute("tilecount").as_int(), {}};
    // Pieces are split at commas alone; stoul skips the line break in front of a row's first
    // number, but would throw on a piece without digits.
    std::stringstream csv(map.child("layer").child("data").text().get());
    for (std::string gid; std::getline(csv, gid, ',');)
        read.gids.push_back(std::uint32_t(std::stoul(gid)));
    for (const auto tile : tileset.children("tile"))
        read.collision[tile.attribute("id").as_int()] = tile.child("properties").child("property").attribute("value").as_bool();
    return read;
}

TileMapRead readTmj(const std::string& path)
{
    const auto json = nlohmann::json::parse(readBytes(path));
    // The document is const, so operator[] needs each key to be there. Only "tiles" may be absent,
    // and value() gives an empty array for it.
    const auto& tileset = json["tilesets"][0];
    TileMapRead read{json["width"], json["height"], json["layers"][0]["data"], tileset["image"], tileset["imagewidth"],
        tileset["imageheight"], tileset["columns"], tileset["tilecount"], {}};
    for (const auto& tile : tileset.value("tiles", nlohmann::json::array()))
        read.collision[tile["id"]] = tile["properties"][0]["value"];
    return read;
}

TileMapRead readTileMap(const std::string& path)
{
    return path.ends_with(".tmj") ? readTmj(path) : readTmx(path);
}

class ExportTmx : public ::testing::Test {
protected:
    ExportTmx() { writeTextures(folder.path(), "/data/editor/", 8); }

    std::string file(const std::string& name) const { return folder.file(name); }

    // Cells are given row by row: at width 3, index 4 goes to column 4 % 3 = 1, row 4 / 3 = 1. The
    // width must not be 0 when there are cells.
    void writeTerrain(const std::string& name, int width, int height, const std::vector<std::int16_t>& cells)
    {
        auto terrain = std::make_unique<core::TerrainMap>();
        terrain->width = width;
        terrain->height = height;
        for (std::size_t i = 0; i < cells.size(); ++i)
            terrain->cells.set(std::int64_t(i) % width, std::int64_t(i) / width, cells[i]);
        writeBytes(file(name), core::formatTerrain(*terrain));
    }

    // The temporary folder is where the command finds data/editor unless --data names another.
    // Each call replaces err, so look at it before the next run.
    int run(std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStderr();
        const int status = exportTmxCommand(arguments, folder.path());
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    TempFolder folder;
    std::string err;
};

TEST_F(ExportTmx, WritesATerrainAsTilesOfAnAtlasOfItsTextures)
{
    // With p20.bmp the highest texture, the atlas needs the rows 0 to 15 and 16 to 31, hence 64
    // pixels of height and 32 tiles, though only nine hold a picture.
    writeFlatPicture(file("data/editor/p20.bmp"), textureColour(20));
    std::vector<bool> marks(176);
    marks[1] = marks[20] = true;
    writeBytes(file("data/collision.dat"), core::formatCollisionTable(marks));
    writeTerrain("t.map", 3, 2, {0, 1, 2, 7, 20, 0});
    for (const std::string name : {"t.tmx", "t.tmj"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run({file("t.map"), file(name)}), 0) << err;
        EXPECT_EQ(err, "");
        const TileMapRead read = readTileMap(file(name));
        EXPECT_EQ(read.width, 3);
        EXPECT_EQ(read.height, 2);
        // Each value plus one: texture 20 becomes 21, and a terrain's 0 is a real texture, not an
        // empty cell.
        EXPECT_EQ(read.gids, (std::vector<std::uint32_t>{1, 2, 3, 8, 21, 1}));
        EXPECT_EQ(read.image, "t-textures.png");
        EXPECT_EQ(read.imageWidth, 512);
        EXPECT_EQ(read.imageHeight, 64);
        EXPECT_EQ(read.columns, 16);
        EXPECT_EQ(read.tileCount, 32);
        const std::map<int, bool> collision = {
            {0, false}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {20, true}};
        EXPECT_EQ(read.collision, collision) << "every texture there, and only those, tells whether it collides";
    }
    const QImage atlas(QString::fromStdString(file("t-textures.png")));
    ASSERT_EQ(atlas.size(), QSize(512, 64));
    // Texture 20 sits at column 20 % 16 = 4, row 20 / 16 = 1, so its corner is (128, 32). Checking
    // opposite corners catches a tile drawn out of place.
    for (const int n : {0, 5, 7, 20})
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 31)})
            EXPECT_EQ(atlas.pixel(QPoint(n % 16 * 32, n / 16 * 32) + corner), textureColour(n)) << n;
}

TEST_F(ExportTmx, ReplacesTheAtlasOnlyWhenTheTexturesChanged)
{
    writeTerrain("t.map", 1, 1, {3});
    // A new file renamed over the old one brings its own inode, so an unchanged number shows that
    // the atlas was not replaced, which equal pixels could not show.
    const auto inode = [&] {
        struct stat info {};
        ::stat(file("t-textures.png").c_str(), &info);
        return info.st_ino;
    };
    ASSERT_EQ(run({file("t.map"), file("t.tmx")}), 0) << err;
    const auto first = inode();
    writeTerrain("t.map", 1, 1, {4});
    ASSERT_EQ(run({file("t.map"), file("t.tmx")}), 0) << err;
    EXPECT_EQ(readTmx(file("t.tmx")).gids, std::vector<std::uint32_t>{5});
    EXPECT_EQ(inode(), first) << "the same atlas is left as it was";

    writeFlatPicture(file("data/editor/p4.bmp"), 0xFF123456u);
    ASSERT_EQ(run({file("t.map"), file("t.tmx")}), 0) << err;
    EXPECT_NE(inode(), first);
    EXPECT_EQ(QImage(QString::fromStdString(file("t-textures.png"))).pixel(4 * 32, 0), 0xFF123456u);
}

TEST_F(ExportTmx, WritesNoCollisionPropertyWithoutACollisionTable)
{
    writeTerrain("t.map", 1, 1, {3});
    ASSERT_EQ(run({file("t.map"), file("t.tmx")}), 0) << err;
    EXPECT_TRUE(readTmx(file("t.tmx")).collision.empty());
}

// A code's first digit is the block's column, the second its row: "21" is column 2, row 1, so its
// number is 1 × 3 + 2 + 1 = 6. The 4 pixels left over at the right and 6 below make no block.
TEST_F(ExportTmx, WritesAMapAsTilesOfItsPalette)
{
    // 100 × 70 pixels: 3 × 2 whole blocks, numbered across the picture's width.
    std::filesystem::create_directories(file("palettes"));
    std::filesystem::create_directories(file("out"));
    writeBytes(file("palettes/p.bmp"), core::encodeBmp(core::makePicture(100, 70)));
    writeBytes(file("m.map"), "3\r\n2\r\n001020\r\n012111\r\n");
    for (const std::string name : {"out/m.tmx", "out/m.tmj"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run({file("m.map"), file(name), "--palette", file("palettes/p.bmp")}), 0) << err;
        const TileMapRead read = readTileMap(file(name));
        EXPECT_EQ(read.width, 3);
        EXPECT_EQ(read.height, 2);
        EXPECT_EQ(read.gids, (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 5}));
        // The path is relative to the tile map's own folder, out, not to the folder of the test.
        EXPECT_EQ(read.image, "../palettes/p.bmp");
        EXPECT_EQ(read.imageWidth, 100);
        EXPECT_EQ(read.imageHeight, 70);
        EXPECT_EQ(read.columns, 3);
        EXPECT_EQ(read.tileCount, 6);
    }
    EXPECT_FALSE(std::filesystem::exists(file("out/m-textures.png")));
}

TEST_F(ExportTmx, StopsAtCellsItCannotCarryUnlessToldToWriteThemEmpty)
{
    writeTerrain("t.map", 4, 2, {9, 0, -1, 1, 0, 300, 2, 0});
    writeBytes(file("palette.bmp"), core::encodeBmp(core::makePicture(64, 64)));
    // "20" asks for column 2 of a palette that has only columns 0 and 1; "A3" lies outside it as
    // well.
    writeBytes(file("m.map"), "3\r\n2\r\n001020\r\n0111A3\r\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string cells;
        std::vector<std::uint32_t> gids;
    };
    const Case cases[] = {
        {{file("t.map"), file("t.tmx")},
            "3 cells that the tile map cannot carry, holding a texture that " + file("data/editor")
                + " has no picture for, or a negative number: column 0, row 0 (9); column 2, row 0 (-1); column 1, row 1 (300)",
            {0, 1, 0, 2, 1, 0, 3, 1}},
        {{file("m.map"), file("m.tmj"), "--palette", file("palette.bmp")},
            "2 cells that the tile map cannot carry, naming a block that is not whole in " + file("palette.bmp")
                + " (2 × 2 blocks of 32 × 32 pixels): column 2, row 0 (\"20\"); column 2, row 1 (\"A3\")",
            {1, 2, 0, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        const std::string& output = c.arguments[1];
        EXPECT_EQ(run(c.arguments), 1) << output;
        EXPECT_NE(err.find(c.cells + "; nothing was written (--missing-as-empty writes them as empty cells)"), std::string::npos)
            << err;
        // The four entries are data, t.map, palette.bmp and m.map, so neither a tile map nor an
        // atlas is among them.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4) << "nothing was written";

        auto arguments = c.arguments;
        arguments.push_back("--missing-as-empty");
        ASSERT_EQ(run(arguments), 0) << err;
        std::string told = c.cells;
        // 31 is the length of the phrase searched for and must change along with it. "3 cells that
        // the tile map cannot carry, holding" becomes "3 cells written as empty, holding".
        told.replace(told.find(" that the tile map cannot carry"), 31, " written as empty");
        EXPECT_NE(err.find(told), std::string::npos) << err;
        EXPECT_EQ(readTileMap(output).gids, c.gids) << output;
        // Left in place, these files would spoil the count of four in the next case. A palette
        // export makes no atlas, and remove just returns false for a missing file.
        std::filesystem::remove(output);
        std::filesystem::remove(file("t-textures.png"));
    }
}

TEST_F(ExportTmx, NamesTheFirstFewCellsItCannotCarryAndCountsTheOthers)
{
    writeTerrain("t.map", 10, 1, std::vector<std::int16_t>(10, 99));
    EXPECT_EQ(run({file("t.map"), file("t.tmx")}), 1);
    EXPECT_NE(err.find("10 cells"), std::string::npos) << err;
    // Columns 0 to 4 are named, which leaves 10 - 5 = 5 for the count.
    EXPECT_NE(err.find("column 4, row 0 (99); and 5 more; nothing was written"), std::string::npos) << err;
    EXPECT_EQ(err.find("column 5, row 0"), std::string::npos) << err;
}

TEST_F(ExportTmx, ScalesATextureThatIsNot32PixelsSquareWithoutSmoothingAndSaysSo)
{
    core::Picture big = core::makePicture(64, 64, 0xFF102030u);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            big.setPixel(x, y, 0xFFC0D0E0u);
    writeBytes(file("data/editor/p3.bmp"), core::encodeBmp(big));
    writeTerrain("t.map", 1, 1, {3});
    ASSERT_EQ(run({file("t.map"), file("t.tmx")}), 0) << err;
    EXPECT_NE(err.find("1 texture is not 32 × 32 pixels, scaled to it without smoothing as render draws them: p3.bmp (64 × 64)"),
        std::string::npos)
        << err;
    const QImage atlas(QString::fromStdString(file("t-textures.png")));
    // Halving 64 pixels to 32 moves the colour edge from column 32 to column 16. Exact colours on
    // its two sides show that nothing was blended across it.
    EXPECT_EQ(atlas.pixel(3 * 32 + 15, 0), 0xFF102030u);
    EXPECT_EQ(atlas.pixel(3 * 32 + 16, 31), 0xFFC0D0E0u);
}

TEST_F(ExportTmx, RefusesWhatItCannotExport)
{
    writeTerrain("t.map", 1, 1, {0});
    writeBytes(file("m.map"), "1\r\n1\r\n00\r\n");
    writeBytes(file("not.bmp"), "hello");
    TempFolder empty;
    TempFolder badTable;
    writeTextures(badTable.path(), "/data/editor/", 1);
    writeBytes(badTable.file("data/collision.dat"), " 176 \r\n2\r\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Status 2 is for a command line that is wrong in itself, 1 for files and folders that fail.
    // In the third case not.bmp is no picture, yet 2 is expected: the clash of --palette and
    // --data counts before the file's content.
    const Case cases[] = {
        {{file("t.map"), file("t.png")}, 2, "t.png: the tile map's name must end in .tmx, or .tmj for the JSON form"},
        {{file("t.map")}, 2, "export-tmx takes our file and the tile map to write"},
        {{file("m.map"), file("o.tmx"), "--palette", file("not.bmp"), "--data", folder.path()}, 2, "give one of them"},
        {{file("t.map"), file("o.tmx"), "--data", empty.path()}, 1, empty.file("data/editor") + ": no such file"},
        {{file("t.map"), file("o.tmx"), "--data", badTable.path()}, 1, "data/collision.dat:2:1: entry 0 must be 0 or 1"},
        {{file("m.map"), file("o.tmx"), "--palette", file("not.bmp")}, 1, "not.bmp: "},
        {{file("t.map"), file("none/o.tmx")}, 1, "the folder " + file("none") + " does not exist; nothing was written"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(file("o.tmx")));
    EXPECT_FALSE(std::filesystem::exists(file("o-textures.png")));
}

} // namespace
