/*
 * Runs importTmxCommand inside the test process on small Tiled maps and checks three results: the
 * returned status, the text on stderr and the bytes of the files written. A test writes its inputs
 * into the fixture's folder, calls run(), then reads err and the output back. Status 0 means the
 * map was imported, 1 that the import was refused, 2 that the arguments were wrong. The maps are
 * literals or come from spacedTiles(), whose picture placesPicture() draws so that a palette can
 * be checked pixel by pixel. The last test goes the other way round: it exports with
 * exportTmxCommand and imports the result.
 */
#include "commands.h"

#include "bmp.h"
#include "mapfile.h"
#include "pngwriter.h"
#include "tilecode.h"
#include "tempfolder.h"
#include "terrainfile.h"
#include "texturefolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

// GoogleTest builds a new fixture for each test, so the file names used in one test do not meet
// those of another.
class ImportTmx : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return folder.file(name); }

    // Calls the command with stderr captured and returns its status. The captured text replaces
    // err, so a check of err must come before the next run(). Stdout is not captured.
    int run(std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStderr();
        const int status = importTmxCommand(arguments);
        // The capture has to end before the assertions run, or their own output and that of later
        // commands would go into it.
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    TempFolder folder;
    std::string err;
};

// Two layers, so an import without --layer has to be refused. The tileset starts at 1, so the
// numbers of "ground" are tiles 0, 1, 2, 3, 4 and 17, and "top" is tile 0 throughout. The tileset
// is a file of its own, which a test must write as textures.tsx beside the map.
const char* const twoLayers = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" source="textures.tsx"/>
 <layer id="1" name="ground" width="3" height="2">
  <data encoding="csv">
1,2,3,
4,5,18
</data>
 </layer>
 <layer id="2" name="top" width="3" height="2">
  <data encoding="csv">1,1,1,1,1,1</data>
 </layer>
</map>
)";

// 16 columns of 32 pixels make the 512 of the picture, and 16 × 16 the 256 tiles. Tests that use
// it write no textures.png: an import without --palette succeeds without the picture.
const char* const textures = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="textures" tilewidth="32" tileheight="32" tilecount="256" columns="16">
 <image source="textures.png" width="512" height="512"/>
</tileset>
)";

// The older form of a tileset, without columns or tile count: 16 × 16 tiles from a
// margin of 2, a spacing of 1, in a picture of 35 × 35 that holds 2 × 2 of them.
std::string spacedTiles(const std::string& picture, const std::string& size = R"( width="35" height="35")")
{
    // The tiles start at 2 and at 2 + 16 + 1 = 19 each way, and the second ends at 19 + 16 = 35,
    // the picture's edge. An empty `size` leaves the picture's size undeclared, so it has to come
    // from the picture itself.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="spaced" tilewidth="16" tileheight="16" margin="2" spacing="1">
  <image source=")" + picture + "\"" + size + R"(/>
 </tileset>
 <layer name="ground" width="2" height="2"><data encoding="csv">1,2,3,4</data></layer>
</map>
)";
}

// A picture whose every pixel tells its place, and its pixel at (x, y).
core::Picture placesPicture(int side)
{
    core::Picture picture = core::makePicture(side, side);
    // x and y go into two separate bytes of the colour, times 7 to set neighbours well apart. With
    // a side of 35 the largest value is 34 × 7 = 238; from x = 37 on, 259 would run over into the
    // next byte and the places would no longer be told apart.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, 0xFF000000u | std::uint32_t(x * 7 << 16) | std::uint32_t(y * 7 << 8));
    return picture;
}

// The picture is encoded as a single block, one column by one row, whose side is the picture's
// width. Its height is not passed on, so the picture has to be square.
std::string pngOf(const core::Picture& picture)
{
    // The lambda names its return type as a reference, since a deduced one would copy the picture
    // at each call. It captures the parameter by reference too, which lives until this function
    // returns.
    const EncodedPng png = encodePng({1, 1, picture.width, [&](int, int) -> const core::Picture& { return picture; }});
    std::string bytes;
    for (std::string_view piece : png.pieces())
        bytes += piece;
    return bytes;
}

} // namespace

// The bytes written are those of the editors' writers: a terrain of 3 × 2 values, a
// map of six codes.
TEST_F(ImportTmx, WritesTheChosenLayerAsATerrainOrAMap)
{
    writeBytes(file("m.tmx"), twoLayers);
    writeBytes(file("textures.tsx"), textures);
    // Without --as the output is a terrain: tile numbers in decimal, 18 - 1 = 17 for the last
    // cell.
    ASSERT_EQ(run({file("m.tmx"), file("t.map"), "--layer", "ground"}), 0) << err;
    EXPECT_EQ(readBytes(file("t.map")), " 3             2 \r\n 0  1  2 \r\n 3  4  17 \r\n");
    ASSERT_EQ(run({file("m.tmx"), file("m.map"), "--layer", "ground", "--as", "map"}), 0) << err;
    // A map writes two hexadecimal digits for a cell, the column and then the row in a palette 16
    // blocks wide. Tile 4 is column 4, row 0, so 40; tile 17 is column 1, row 1, so 11.
    EXPECT_EQ(readBytes(file("m.map")), "3\r\n2\r\n001020\r\n304011\r\n");
    EXPECT_EQ(err, "");
}

TEST_F(ImportTmx, TellsWhereAnInfiniteMapsCornerLandsAndHowManyEmptyCellsItFilled)
{
    // The chunk has its corner at (-16, 32) and holds tile 3 - 1 = 2 and an empty cell, which
    // Tiled writes as 0. The map's declared 16 × 16 does not count: the terrain takes the chunk's
    // 2 × 1.
    writeBytes(file("e.tmj"), R"({"width": 16, "height": 16, "infinite": true,
        "tilesets": [{"firstgid": 1, "name": "textures", "columns": 16, "tilecount": 256}],
        "layers": [{"type": "tilelayer", "name": "e", "chunks": [
            {"x": -16, "y": 32, "width": 2, "height": 1, "data": [3, 0]}]}]})");
    ASSERT_EQ(run({file("e.tmj"), file("t.map")}), 1);
    // The cell is named by its place in the Tiled map, -16 + 1 = -15, where the user will look for
    // it, and not by its place in the output.
    EXPECT_EQ(err, "tolvek-cli: " + file("e.tmj") + ": layer \"e\": 1 cell cannot be imported:\n  (-15, 32) is empty\n"
                   "(--empty-as-zero makes empty cells tile 0)\n");
    ASSERT_EQ(run({file("e.tmj"), file("t.map"), "--empty-as-zero"}), 0) << err;
    EXPECT_EQ(readBytes(file("t.map")), " 2             1 \r\n 2  0 \r\n");
    EXPECT_EQ(err, "tolvek-cli: " + file("e.tmj") + ": an infinite map; its cell (-16, 32) is the cell (0, 0) of " + file("t.map")
            + "\ntolvek-cli: " + file("e.tmj") + ": 1 empty cell written as tile 0\n");
}

// A layer drawn with several tilesets imports the tiles of the one chosen; the cells of
// the others are written empty when asked, and counted.
TEST_F(ImportTmx, ImportsTheTilesOfTheTilesetChosen)
{
    writeBytes(file("textures.tsx"), textures);
    // "textures" has the numbers 1 to 256 and "trees" those from 257 on, so the cells are tile 3
    // of "trees", tile 1 of "textures" and tile 1 of "trees".
    writeBytes(file("m.tmj"), R"({"width": 3, "height": 1, "tilesets": [{"firstgid": 1, "source": "textures.tsx"},
        {"firstgid": 257, "name": "trees", "columns": 4, "tilecount": 8, "tilewidth": 32, "tileheight": 32}],
        "layers": [{"type": "tilelayer", "name": "g", "width": 3, "height": 1, "data": [260, 2, 258]}]})");
    ASSERT_EQ(run({file("m.tmj"), file("t.map")}), 1);
    EXPECT_EQ(err, "tolvek-cli: " + file("m.tmj") + ": layer \"g\" holds tiles of 2 tilesets, \"textures\" (1 cell), \"trees\" (2 cells); "
                   "--tileset NAME chooses the one to import, and --missing-as-empty writes the cells of the others as tile 0\n");
    // The numbers count from the chosen tileset's first: 260 - 257 = 3 gives 30 and 258 - 257 = 1
    // gives 10. The cell between them belongs to "textures" and becomes 00.
    ASSERT_EQ(run({file("m.tmj"), file("t.map"), "--tileset", "trees", "--missing-as-empty", "--as", "map"}), 0) << err;
    EXPECT_EQ(readBytes(file("t.map")), "3\r\n1\r\n300010\r\n");
    EXPECT_EQ(err, "tolvek-cli: " + file("m.tmj") + ": 1 cell of tilesets other than \"trees\" written empty, as tile 0\n");
    // A chosen tileset alone does not drop the other's cells: without --missing-as-empty the first
    // of them is an error that names its place.
    ASSERT_EQ(run({file("m.tmj"), file("t.map"), "--tileset", "textures"}), 1);
    EXPECT_NE(err.find("(0, 0) is a tile of the tileset \"trees\", not of \"textures\""), std::string::npos) << err;
}

// Only the grid of cells is imported: the shape of other orientations' cells is dropped,
// and said.
TEST_F(ImportTmx, TellsThatAMapOfAnotherOrientationLosesIt)
{
    writeBytes(file("textures.tsx"), textures);
    // The tail that both TMX cases share, so that they differ in the opening map element alone.
    // Its cell, number 2, is tile 1.
    const std::string layer = R"(<tileset firstgid="1" source="textures.tsx"/><layer name="g" width="1" height="1"><data encoding="csv">2</data></layer></map>)";
    const struct {
        const char* name;
        std::string bytes;
        const char* orientation;
    } cases[] = {
        {"iso.tmx", R"(<map orientation="isometric" width="1" height="1">)" + layer, "isometric"},
        {"stagger.tmx", R"(<map orientation="staggered" staggeraxis="y" width="1" height="1">)" + layer, "staggered"},
        {"hex.tmj", R"({"orientation": "hexagonal", "width": 1, "height": 1, "tilesets": [{"firstgid": 1, "source": "textures.tsx"}],
            "layers": [{"type": "tilelayer", "name": "g", "width": 1, "height": 1, "data": [2]}]})",
            "hexagonal"},
    };
    // The import succeeds with the same terrain for the three orientations; the loss is told on
    // stderr and does not change the status.
    for (const auto& c : cases) {
        writeBytes(file(c.name), c.bytes);
        ASSERT_EQ(run({file(c.name), file("t.map")}), 0) << err;
        EXPECT_EQ(readBytes(file("t.map")), " 1             1 \r\n 1 \r\n");
        EXPECT_EQ(err, "tolvek-cli: " + file(c.name) + ": the map is \"" + c.orientation
                + "\"; its cells are imported in their rows and columns, as those of an orthogonal map\n");
    }
}

// Each refusal names the file and the reason, and leaves the file to write as it was.
TEST_F(ImportTmx, RefusesWhatItCannotImport)
{
    writeBytes(file("m.tmx"), twoLayers);
    writeBytes(file("textures.tsx"), textures);
    // Known contents in the output file, so that a refusal that came after opening it for writing
    // would show at the end.
    writeBytes(file("out.map"), "old");
    writeBytes(file("huge.tmx"), "");
    // One byte over the limit of 67108864. Growing the file on disk spares the test from building
    // 64 MB in memory.
    std::filesystem::resize_file(file("huge.tmx"), (64u << 20) + 1);
    // Status 2 is for a command line that is wrong in itself, 1 for a sound one whose files or
    // names do not allow the import. Two cases would write over a file the import reads: the
    // tileset and the map.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{file("m.tmx"), file("out.map")}, 1,
            file("m.tmx") + ": the map has 2 tile layers, \"ground\", \"top\"; --layer NAME chooses one"},
        {{file("m.tmx"), file("out.map"), "--layer", "sky"}, 1, "the map has no tile layer \"sky\""},
        {{file("m.tmx"), file("out.map"), "--layer", "top", "--tileset", "rocks"}, 1,
            "the map has no tileset \"rocks\"; its tilesets are \"textures\""},
        {{file("m.tmx"), file("out.map"), "--layer", "ground", "--as", "tileset"}, 2, "--as must be terrain or map"},
        {{file("m.tmx")}, 2, "import-tmx takes a TMX or TMJ map and the file to write"},
        {{file("m.tmx"), file("textures.tsx"), "--layer", "top"}, 1, "a tileset of the map"},
        {{file("m.tmx"), file("m.tmx"), "--layer", "top"}, 1, "the map to import"},
        {{file("huge.tmx"), file("out.map")}, 1, file("huge.tmx") + ": the file is larger than 64 MB (67108864 bytes), the most that is read"},
        {{file("m.tmx"), file("none/out.map"), "--layer", "top"}, 1, file("none/out.map") + ": the folder " + file("none") + " does not exist"},
    };
    for (const auto& c : cases) {
        // EXPECT and not ASSERT, so that one failing case does not hide those after it.
        EXPECT_EQ(run(c.arguments), c.status) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(readBytes(file("out.map")), "old");
    EXPECT_EQ(readBytes(file("textures.tsx")), textures);
}

// With --palette, the palette that the codes name is cut from the tileset's picture, PNG
// or bitmap, as the tileset declares its tiles, each scaled to a 32 × 32 block.
TEST_F(ImportTmx, WritesThePaletteThatTheCodesNameCutFromTheTilesetsPicture)
{
    const core::Picture picture = placesPicture(35);
    writeBytes(file("spaced.png"), pngOf(picture));
    writeBytes(file("spaced.bmp"), core::encodeBmp(picture));
    // The picture's own size counts where the tileset does not declare it.
    for (const auto& [name, size] : {std::pair("spaced.png", R"( width="35" height="35")"), std::pair("spaced.bmp", ""), std::pair("spaced.png", "")}) {
        writeBytes(file("m.tmx"), spacedTiles(name, size));
        ASSERT_EQ(run({file("m.tmx"), file("m.map"), "--as", "map", "--palette", file("palette.bmp")}), 0) << err;
        // Four tiles in two columns: tiles 0 to 3 are the blocks (0, 0), (1, 0), (0, 1) and (1,
        // 1), hence 00, 10, 01 and 11.
        EXPECT_EQ(readBytes(file("m.map")), "2\r\n2\r\n0010\r\n0111\r\n");
        EXPECT_EQ(err, "tolvek-cli: " + file("m.tmx") + ": the tiles of \"spaced\", 16 × 16 pixels, are scaled to the palette's blocks of 32 × 32 in "
                + file("palette.bmp") + "\n");
        const core::BmpResult palette = core::decodeBmp(readBytes(file("palette.bmp")));
        // The size is asserted first, since the pixels read below would lie outside a smaller
        // palette.
        ASSERT_EQ(palette.picture.width, 64) << name;
        ASSERT_EQ(palette.picture.height, 64) << name;
        // The corners of blocks, where a wrong margin, spacing or scale shows first. A block of 32
        // is twice a tile of 16, and tiles lie 17 apart: x = 63 comes from 2 + 1 × 17 + 31 / 2 =
        // 34, the picture's last column, and x = 31 from 2 + 15 = 17, the last before the spacing.
        for (const auto& [x, y] : {std::pair(0, 0), std::pair(31, 31), std::pair(32, 0), std::pair(32, 32), std::pair(63, 63)})
            EXPECT_EQ(palette.picture.pixel(x, y), picture.pixel(2 + x / 32 * 17 + x % 32 / 2, 2 + y / 32 * 17 + y % 32 / 2))
                << name << " (" << x << ", " << y << ")";
    }

    // The palette is cut from the tileset whose tiles the layer holds, whichever its place.
    std::string second = spacedTiles("spaced.png");
    // 35 is the length of the text searched for. If spacedTiles() changes that text, find() gives
    // npos and replace() throws. The tileset put first takes the numbers 1 to 4, so "spaced" moves
    // to 5 and the layer's numbers move with it below.
    second.replace(second.find(R"(<tileset firstgid="1" name="spaced")"), 35,
        R"(<tileset firstgid="1" name="other" tilewidth="16" tileheight="16" tilecount="4" columns="2"><image source="spaced.bmp"/></tileset>
 <tileset firstgid="5" name="spaced")");
    second.replace(second.find("1,2,3,4"), 7, "5,6,7,8");
    writeBytes(file("m.tmx"), second);
    ASSERT_EQ(run({file("m.tmx"), file("m.map"), "--as", "map", "--palette", file("palette.bmp")}), 0) << err;
    EXPECT_EQ(readBytes(file("m.map")), "2\r\n2\r\n0010\r\n0111\r\n");
    const core::BmpResult palette = core::decodeBmp(readBytes(file("palette.bmp")));
    ASSERT_EQ(palette.picture.width, 64);
    // Tells the two tilesets apart: the last tile of "spaced" starts at (19, 19), while that of
    // "other", without margin or spacing, would start at (16, 16).
    EXPECT_EQ(palette.picture.pixel(32, 32), picture.pixel(2 + 17, 2 + 17));
}

// Without --palette such a tileset is refused, named with the reason; so is a palette
// that would replace what the import reads or writes, and a picture that is missing.
TEST_F(ImportTmx, RefusesATilesetThatIsNoPaletteOrAPaletteItCannotWrite)
{
    writeBytes(file("m.tmx"), spacedTiles("spaced.bmp"));
    writeBytes(file("spaced.bmp"), core::encodeBmp(placesPicture(35)));
    writeBytes(file("lost.tmx"), spacedTiles("lost.png"));
    writeBytes(file("broken.tmx"), spacedTiles("broken.png"));
    // The eight bytes of the PNG signature and then no chunk, so a look at the signature alone
    // would take it for a picture.
    writeBytes(file("broken.png"), "\x89PNG\r\n\x1a\nbroken");
    // The cases go from the tileset that is no palette, through wrong arguments and files in each
    // other's way, to a picture that is absent and one that cannot be decoded.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{file("m.tmx"), file("out.map"), "--as", "map"}, 1,
            file("m.tmx") + ": its tileset \"spaced\" has a margin of 2 pixels, a spacing of 1 pixel and tiles of 16 pixels a side"
                ": its picture is no palette of 32 × 32 blocks as it stands; --palette PALETTE.bmp writes the palette that the map's codes name, cut from it"},
        {{file("m.tmx"), file("out.map"), "--palette", file("p.bmp")}, 2, "--palette comes with --as map: a terrain has no palette"},
        {{file("m.tmx"), file("out.map"), "--as", "map", "--palette", file("p.png")}, 2, "--palette names the Windows bitmap to write, PALETTE.bmp"},
        {{file("m.tmx"), file("out.map"), "--as", "map", "--palette", file("spaced.bmp")}, 1, "a tileset's picture"},
        {{file("m.tmx"), file("p.bmp"), "--as", "map", "--palette", file("p.bmp")}, 1, file("p.bmp") + ": it is both the map and the palette to write"},
        {{file("lost.tmx"), file("out.map"), "--as", "map", "--palette", file("p.bmp")}, 1, file("lost.png")},
        {{file("broken.tmx"), file("out.map"), "--as", "map", "--palette", file("p.bmp")}, 1, file("broken.png") + ": it is no PNG picture that can be read"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Neither output may exist, even where just one of the two was at fault.
    EXPECT_FALSE(std::filesystem::exists(file("out.map")));
    EXPECT_FALSE(std::filesystem::exists(file("p.bmp")));
    EXPECT_EQ(readBytes(file("spaced.bmp")), core::encodeBmp(placesPicture(35)));
}

// Terrains and maps as the editors save them, exported to either form and imported
// again: the same bytes, up to the largest terrain and a map of every code a palette of
// 16 × 16 blocks has.
TEST_F(ImportTmx, GivesBackTheBytesThatTheExportStartedFrom)
{
    writeTextures(folder.path(), "/data/editor/", 8);
    // A fixed seed: std::mt19937 gives the same numbers everywhere, so a failure can be repeated.
    std::mt19937 random(17);
    const auto terrainOf = [&](int width, int height) {
        auto terrain = std::make_unique<core::TerrainMap>();
        terrain->width = width;
        terrain->height = height;
        // Values of 0 to 7, within the count of 8 given to writeTextures() above.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                terrain->cells.set(x, y, std::int16_t(random() % 8));
        return core::formatTerrain(*terrain);
    };
    // One cell, a shape whose width and height differ, so that swapping them shows, and 1001 ×
    // 1001.
    const std::string terrains[] = {terrainOf(1, 1), terrainOf(7, 3), terrainOf(1001, 1001)};

    // In blocks of 32 these are palettes of 16 × 16 and of 3 × 2. In the narrow one the code 21 is
    // tile 1 × 3 + 2 = 5, not 1 × 16 + 2 = 18, so the import has to divide by the tileset's own
    // columns to give the code back.
    writeBytes(file("palette.bmp"), core::encodeBmp(core::makePicture(512, 512)));
    writeBytes(file("narrow.bmp"), core::encodeBmp(core::makePicture(96, 64)));
    MAP every;
    every.CreateArray(16, 16);
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col)
            every.AddItem(tileCode(col, row), 16);
    const std::pair<std::string, std::string> maps[] = {
        {formatMap(every), "palette.bmp"},
        {"3\r\n2\r\n001020\r\n012100\r\n", "narrow.bmp"},
    };

    for (const char* form : {"tmx", "tmj"}) {
        // One file for each form, which every export of that form writes over.
        const std::string tiled = file(std::string("out.") + form);
        for (const std::string& terrain : terrains) {
            writeBytes(file("t.map"), terrain);
            ASSERT_EQ(exportTmxCommand({file("t.map"), tiled, "--data", folder.path()}, folder.path()), 0);
            ASSERT_EQ(run({tiled, file("back.map")}), 0) << err;
            EXPECT_EQ(readBytes(file("back.map")), terrain) << form << ", a terrain of " << terrain.size() << " bytes";
        }
        for (const auto& [map, palette] : maps) {
            writeBytes(file("m.map"), map);
            ASSERT_EQ(exportTmxCommand({file("m.map"), tiled, "--palette", file(palette)}, folder.path()), 0);
            // No --palette is needed here: the exported tileset already is a palette of 32 × 32
            // blocks.
            ASSERT_EQ(run({tiled, file("back.map"), "--as", "map"}), 0) << err;
            EXPECT_EQ(readBytes(file("back.map")), map) << form << ", a map on " << palette;
        }
    }
}
