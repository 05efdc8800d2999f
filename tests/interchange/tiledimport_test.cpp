/*
 * Tests how a layer of a Tiled map becomes a terrain of tile numbers or a tile map of palette
 * codes. The helpers build small maps in memory and return either the formatted result or the
 * error text, so most cases are one string comparison. The tests follow an import: choosing the
 * layer, choosing the tileset, turning gids into tile numbers, and checking these against what the
 * target can hold. Many compare whole messages, so a change of wording in the importer must be
 * made here as well.
 */
#include "tiledimport.h"

#include "mapfile.h"
#include "terrainfile.h"

#include <gtest/gtest.h>

#include <memory>

using namespace interchange;

namespace {

// The tile size, margin, spacing and picture keep the defaults of TiledTileset, with which
// mapBytes() imports without cutting a palette.
TiledTileset tileset(std::uint32_t firstGid, std::string name, int columns, int tileCount)
{
    TiledTileset tileset;
    tileset.firstGid = firstGid;
    tileset.name = std::move(name);
    tileset.columns = columns;
    tileset.tileCount = tileCount;
    return tileset;
}

// The gids run row by row, so cell (x, y) is gids[y * width + x] and there must be width × height
// of them. The default tileset holds gids 1 to 256, in 16 columns and 16 rows.
TiledMap mapOf(int width, int height, std::vector<std::uint32_t> gids, std::vector<TiledTileset> tilesets = {tileset(1, "textures", 16, 256)})
{
    TiledMap map;
    map.width = width;
    map.height = height;
    map.layers.push_back({"ground", width, height, std::move(gids)});
    map.tilesets = std::move(tilesets);
    return map;
}

// Takes the import by value, so what terrainOfLayer writes back to it, such as emptyCells and
// chosen, is lost to the caller. Tests that check those fields call terrainOfLayer themselves.
std::string terrainBytes(const TiledMap& map, LayerImport import = {})
{
    auto terrain = std::make_unique<core::TerrainMap>();
    const std::string error = terrainOfLayer(map, map.layers.front(), import, *terrain);
    return error.empty() ? core::formatTerrain(*terrain) : error;
}

std::string mapBytes(const TiledMap& map, LayerImport import = {})
{
    MAP tileMap;
    const std::string error = tileMapOfLayer(map, map.layers.front(), import, tileMap);
    return error.empty() ? formatMap(tileMap) : error;
}

} // namespace

TEST(TiledImport, ChoosesTheOnlyLayerOrTheOneNamed)
{
    TiledMap map = mapOf(1, 1, {1});
    std::string error;
    // The result points into map.layers, so the expected address is taken anew after each
    // push_back, which may move the layers.
    EXPECT_EQ(chooseLayer(map, "", error), &map.layers[0]);
    map.layers.push_back({"top", 1, 1, {1}});
    EXPECT_EQ(chooseLayer(map, "top", error), &map.layers[1]);
    EXPECT_EQ(chooseLayer(map, "", error), nullptr);
    EXPECT_EQ(error, "the map has 2 tile layers, \"ground\", \"top\"; --layer NAME chooses one");
    EXPECT_EQ(chooseLayer(map, "sky", error), nullptr);
    EXPECT_EQ(error, "the map has no tile layer \"sky\"; its tile layers are \"ground\", \"top\"");
    // The name holds terminal control sequences; the message must show the escape byte as the text
    // \x1B instead of passing it on to the terminal.
    map.layers.push_back({"\x1b[2J\x1b[H", 1, 1, {1}});
    EXPECT_EQ(chooseLayer(map, "sky", error), nullptr);
    EXPECT_EQ(error, "the map has no tile layer \"sky\"; its tile layers are \"ground\", \"top\", \"\\x1B[2J\\x1B[H\"");
    // With the three layers before, this makes 23: the message names 10 and counts the other 13.
    // Two million characters of names must still give a message under 1000 bytes, so long names
    // are shortened as well.
    for (int i = 0; i < 20; ++i)
        map.layers.push_back({std::string(100'000, 'x'), 1, 1, {1}});
    EXPECT_EQ(chooseLayer(map, "", error), nullptr);
    EXPECT_LT(error.size(), 1000u) << "the names listed are cut and counted";
    EXPECT_NE(error.find("the map has 23 tile layers, \"ground\", "), std::string::npos) << error.substr(0, 300);
    EXPECT_NE(error.find("and 13 more; --layer NAME chooses one"), std::string::npos) << error.substr(0, 300);
    map.layers.clear();
    EXPECT_EQ(chooseLayer(map, "", error), nullptr);
    EXPECT_EQ(error, "the map has no tile layer");
}

// Tile n of the tileset, whatever its first gid, is the terrain value n.
TEST(TiledImport, MakesEachTileTheTerrainValueOfItsNumber)
{
    EXPECT_EQ(terrainBytes(mapOf(3, 2, {1, 2, 3, 4, 5, 256})), core::formatTerrain([] {
        core::TerrainMap terrain;
        terrain.width = 3;
        terrain.height = 2;
        const std::int16_t values[] = {0, 1, 2, 3, 4, 255};
        for (int i = 0; i < 6; ++i)
            terrain.cells.set(i % 3, i / 3, values[i]);
        return terrain;
    }()));
    // Gid 10 is the tileset's first, so gid 40000 is tile 40000 - 10 = 39990, more than the 32767
    // that a signed 16-bit cell holds.
    EXPECT_EQ(terrainBytes(mapOf(2, 1, {10, 40000}, {tileset(10, "big", 200, 40000)})),
        "layer \"ground\": 1 cell cannot be imported:\n  (1, 0) is tile 39990; a terrain cell holds at most 32767");
}

// The map code names the palette block of the tile's column and row in the tileset's
// picture, whatever its number of columns.
TEST(TiledImport, MakesEachTileTheCodeOfItsPaletteBlock)
{
    // A code is two hexadecimal digits, the column and then the row: tile 1 is column 1, row 0 and
    // gives 10, while tile 16 is column 0, row 1 and gives 01.
    EXPECT_EQ(mapBytes(mapOf(4, 1, {1, 2, 17, 256})), "4\r\n1\r\n001001FF\r\n");
    // With 8 columns, tile 8 starts row 1 and gives 01, and tile 127 is column 7, row 15 and gives
    // 7F.
    EXPECT_EQ(mapBytes(mapOf(3, 1, {1, 9, 128}, {tileset(1, "narrow", 8, 128)})), "3\r\n1\r\n00017F\r\n");
    // Being below 256 is not enough for a tile number: tile 17 of 20 columns lies in column 17,
    // which one hexadecimal digit cannot name. In the next case, tile 128 of 8 columns fails by
    // its row, 128 / 8 = 16.
    EXPECT_EQ(mapBytes(mapOf(2, 1, {1, 18}, {tileset(1, "wide", 20, 400)})),
        "layer \"ground\": 1 cell cannot be imported:\n  (1, 0) is tile 17, the palette block of column 17 and row 0; codes name blocks 0 to 15 each way");
    EXPECT_EQ(mapBytes(mapOf(2, 1, {1, 129}, {tileset(1, "narrow", 8, 400)})),
        "layer \"ground\": 1 cell cannot be imported:\n  (1, 0) is tile 128, in row 16 of the palette; codes name rows 0 to 15");
    // 182 × 181 is 32942 cells, just over the limit, where 181 × 181 is 32761.
    EXPECT_EQ(mapBytes(mapOf(182, 181, std::vector<std::uint32_t>(182 * 181, 1))),
        "layer \"ground\" is 182 × 181 cells; a map holds at most 32767 cells (181 × 181)");
    EXPECT_EQ(mapBytes(mapOf(1, 1, {1}, {tileset(1, "pictures", 0, 3)})),
        "its tileset \"pictures\" is no picture cut in columns, as a palette is");
}

// A tileset that leaves out its columns and tile count has those that fit its picture's
// width and height from the margin on, as the peer tile editor derives them: a 35 × 35
// picture of 16 × 16 tiles, margin 2 and spacing 1, has 2 columns and 4 tiles.
TEST(TiledImport, DerivesColumnsAndTileCountFromThePicturesSize)
{
    // Zero columns and tiles stand for values left out. Along each side, (35 - 2 + 1) / (16 + 1) =
    // 2 tiles fit, as the last one needs no spacing after it.
    TiledTileset older = tileset(1, "older", 0, 0);
    older.imageWidth = 35;
    older.imageHeight = 35;
    older.tileWidth = older.tileHeight = 16;
    older.margin = 2;
    older.spacing = 1;
    TiledMap map = mapOf(4, 1, {1, 2, 3, 4}, {older});
    // The map's cells must have the size of the tiles, or the import is refused for that reason
    // first.
    map.tileWidth = map.tileHeight = 16;
    LayerImport cut;
    cut.cutsPalette = true;
    EXPECT_EQ(mapBytes(map, cut), "4\r\n1\r\n00100111\r\n");
    // Gid 5 is tile 4, the first past the derived tiles 0 to 3.
    map.layers[0].gids[3] = 5;
    EXPECT_EQ(mapBytes(map, cut),
        "layer \"ground\": 1 cell cannot be imported:\n  (3, 0) is tile 4, beyond the 4 tiles that the picture of \"older\" holds");
    // Without the picture's size there is nothing to count by, short of reading it.
    map.tilesets[0].imageWidth = 0;
    // A width of 0 is enough to make the size unknown, though the height is still 35.
    map.tilesets[0].image = "older.png";
    EXPECT_EQ(mapBytes(map, cut), "its tileset \"older\" gives neither its columns nor its picture's size, which tells them"
                                  "; --palette PALETTE.bmp reads the picture");
}

// A map's codes name 32 × 32 blocks of a palette: a tileset whose picture is not one as
// it stands imports only where the palette is cut from it, and tiles that are not square
// blocks of the map's cells' size not at all.
TEST(TiledImport, RefusesATilesetWhosePictureIsNoPaletteUnlessThePaletteIsCut)
{
    // The shared end of the refusals that cutting a palette lifts; the other refusals hold with
    // and without the cut.
    const std::string notAPalette = ": its picture is no palette of 32 × 32 blocks as it stands"
                                    "; --palette PALETTE.bmp writes the palette that the map's codes name, cut from it";
    // The message lists just what departs from a plain palette: a margin or spacing of 0 goes
    // unnamed, and so do tiles of 32 pixels. The source follows the tileset's name in brackets
    // when there is one.
    const struct {
        int tileWidth, tileHeight, margin, spacing, mapCell;
        const char* source;
        std::string refusal;
        bool cutImports;
    } cases[] = {
        {32, 32, 1, 1, 32, "desert.tsx", "its tileset \"sheet\" (\"desert.tsx\") has a margin of 1 pixel and a spacing of 1 pixel" + notAPalette, true},
        {32, 32, 0, 2, 32, "", "its tileset \"sheet\" has a spacing of 2 pixels" + notAPalette, true},
        {16, 16, 3, 0, 16, "", "its tileset \"sheet\" has a margin of 3 pixels and tiles of 16 pixels a side" + notAPalette, true},
        {24, 24, 1, 1, 24, "", "its tileset \"sheet\" has a margin of 1 pixel, a spacing of 1 pixel and tiles of 24 pixels a side" + notAPalette, true},
        {32, 16, 0, 0, 32, "", "its tileset \"sheet\": its tiles are 32 × 16 pixels, where a palette's blocks are square", false},
        {32, 32, 0, 0, 16, "", "its tileset \"sheet\": its tiles are 32 × 32 pixels and the map's cells 16 × 16"
            ": each tile is drawn beyond its cell or short of it, which a map of blocks cannot show", false},
        {0, 0, 0, 0, 32, "", "its tileset \"sheet\": it gives its tiles no size", false},
        {32, 32, -1, 0, 32, "", "its tileset \"sheet\": its margin of -1 and spacing of 0 pixels place its tiles outside its picture", false},
    };
    for (const auto& c : cases) {
        TiledTileset sheet = tileset(1, "sheet", 4, 16);
        sheet.source = c.source;
        sheet.tileWidth = c.tileWidth;
        sheet.tileHeight = c.tileHeight;
        sheet.margin = c.margin;
        sheet.spacing = c.spacing;
        TiledMap map = mapOf(2, 1, {1, 6}, {sheet});
        map.tileWidth = map.tileHeight = c.mapCell;
        EXPECT_EQ(mapBytes(map), c.refusal);
        LayerImport cut;
        cut.cutsPalette = true;
        // Gid 6 is tile 5, which in 4 columns is column 1, row 1, so the codes are 00 and 11
        // however the picture is laid out.
        EXPECT_EQ(mapBytes(map, cut), c.cutImports ? "2\r\n1\r\n0011\r\n" : c.refusal);
        EXPECT_EQ(terrainBytes(map), " 2             1 \r\n 0  5 \r\n") << "a terrain takes tile numbers, whatever their pictures";
    }
}

TEST(TiledImport, RefusesCellsThatAreNoTilesOfTheTileset)
{
    // The tilesets adjoin: gids 1 to 20 are textures, and 21 to 28 are trees.
    const std::vector<TiledTileset> two = {tileset(1, "textures", 16, 20), tileset(21, "trees", 4, 8)};
    const struct {
        // The top four bits say how a tile is turned and the rest is its gid: 0xA0000003 is gid 3
        // with the horizontal bit 0x80000000 and the diagonal bit 0x20000000, so both are named.
        std::uint32_t gid;
        const char* reason;
    } cases[] = {
        {0x80000001u, "is flipped horizontally"},
        {0x40000002u, "is flipped vertically"},
        {0x20000003u, "is flipped diagonally"},
        {0xA0000003u, "is flipped horizontally, flipped diagonally"},
        {0x10000004u, "is rotated by 120 degrees"},
        {0, "is empty"},
    };
    for (const auto& c : cases) {
        // The gid under test is the last of four in a 2 × 2 layer, hence cell (1, 1). The hint
        // about --empty-as-zero belongs to empty cells, so the other refusals must come without
        // it.
        const std::string expected = std::string("layer \"ground\": 1 cell cannot be imported:\n  (1, 1) ") + c.reason
            + (c.gid == 0 ? "\n(--empty-as-zero makes empty cells tile 0)" : "");
        EXPECT_EQ(terrainBytes(mapOf(2, 2, {1, 1, 1, c.gid}, two)), expected);
        EXPECT_EQ(mapBytes(mapOf(2, 2, {1, 1, 1, c.gid}, two)), expected);
    }
    // Gid 21 would be tile 20, one past the last tile, 19. In the next case gid 4 comes before the
    // first gid of the one tileset, so it belongs to none.
    EXPECT_EQ(terrainBytes(mapOf(1, 1, {21}, {tileset(1, "textures", 16, 20)})),
        "layer \"ground\": 1 cell cannot be imported:\n  (0, 0) is tile 20, beyond the 20 tiles of \"textures\"");
    EXPECT_EQ(terrainBytes(mapOf(1, 1, {4}, {tileset(5, "late", 16, 20)})),
        "layer \"ground\": 1 cell cannot be imported:\n  (0, 0) has the gid 4, which no tileset holds");
    EXPECT_EQ(terrainBytes(mapOf(1, 1, {1}, {})), "the map has no tileset");
}

// A collection of images numbers its tiles by their ids, which may pass its tile count.
TEST(TiledImport, TakesTheSparseIdsOfACollectionOfImages)
{
    TiledTileset pictures = tileset(1, "pictures", 0, 3);
    // Tile 5 exists and tile 2 does not, although the count is 3: here the list of ids decides,
    // not the count.
    pictures.imageTileIds = imageTileIdsOf({0, 5, 40000});
    EXPECT_EQ(terrainBytes(mapOf(3, 1, {1, 6, 1}, {pictures})), " 3             1 \r\n 0  5  0 \r\n");
    // The second tileset starts at 50000, so gid 40001 still falls to the collection. Its tile
    // 40000 exists there and is refused for the terrain's limit instead.
    EXPECT_EQ(terrainBytes(mapOf(3, 1, {1, 3, 40001}, {pictures, tileset(50000, "late", 16, 20)})),
        "layer \"ground\": 2 cells cannot be imported:\n  (1, 0) is tile 2, which the collection of images \"pictures\" does not have"
        "\n  (2, 0) is tile 40000; a terrain cell holds at most 32767");
    EXPECT_EQ(mapBytes(mapOf(1, 1, {1}, {pictures})), "its tileset \"pictures\" is no picture cut in columns, as a palette is");
}

// The layer's tiles come from the tileset named, or else from the only one it uses; the
// cells of others are refused, or written as tile 0 when asked.
TEST(TiledImport, ChoosesTheTilesetNamedOrTheOnlyOneTheLayerUses)
{
    const std::vector<TiledTileset> two = {tileset(1, "textures", 16, 20), tileset(21, "trees", 4, 8)};
    // 0x80000015 is gid 21 with the horizontal bit. The bit must be taken off before looking up
    // the tileset, or this cell would not count as one of trees.
    EXPECT_EQ(terrainBytes(mapOf(4, 1, {22, 23, 28, 0x80000015u}, two)),
        "layer \"ground\": 1 cell cannot be imported:\n  (3, 0) is flipped horizontally") << "the tiles of trees, whichever way turned";
    EXPECT_EQ(terrainBytes(mapOf(4, 1, {22, 23, 28, 21}, two)), " 4             1 \r\n 1  2  7  0 \r\n");
    // Tiles 1, 2, 7 and 0 in 4 columns: tile 7 is column 3, row 1, hence 31.
    EXPECT_EQ(mapBytes(mapOf(4, 1, {22, 23, 28, 21}, two)), "4\r\n1\r\n10203100\r\n") << "with the columns of trees";

    // Row by row: a flipped tile of textures, tile 1 of trees, tile 1 of textures and an empty
    // cell. The flipped one counts among the 2 cells of textures.
    const TiledMap both = mapOf(2, 2, {0x80000001u, 22, 2, 0}, two);
    EXPECT_EQ(terrainBytes(both), "layer \"ground\" holds tiles of 2 tilesets, \"textures\" (2 cells), \"trees\" (1 cell); --tileset NAME "
                                  "chooses the one to import, and --missing-as-empty writes the cells of the others as tile 0");
    LayerImport trees;
    trees.tileset = "trees";
    // Belonging to another tileset is reported before being flipped, so cell (0, 0) is named for
    // its tileset alone.
    EXPECT_EQ(mapBytes(both, trees), "layer \"ground\": 3 cells cannot be imported:\n  (0, 0) is a tile of the tileset \"textures\", not of \"trees\""
                                     "\n  (0, 1) is a tile of the tileset \"textures\", not of \"trees\"\n  (1, 1) is empty"
                                     "\n(--empty-as-zero makes empty cells tile 0)\n(--missing-as-empty writes the cells of other tilesets as tile 0)");
    trees.missingAsEmpty = true;
    trees.emptyAsZero = true;
    auto terrain = std::make_unique<core::TerrainMap>();
    // Called directly because the checks below read what the import writes back. The two cells of
    // textures and the empty one all become 0 but are counted apart.
    ASSERT_EQ(terrainOfLayer(both, both.layers[0], trees, *terrain), "");
    EXPECT_EQ(core::formatTerrain(*terrain), " 2             2 \r\n 0  1 \r\n 0  0 \r\n");
    // The chosen tileset is a pointer into the map, so it is good only while the map's tilesets
    // stay in place.
    EXPECT_EQ(trees.chosen, &both.tilesets[1]);
    EXPECT_EQ(trees.missingCells, 2);
    EXPECT_EQ(trees.emptyCells, 1);
    trees.tileset = "rocks";
    EXPECT_EQ(terrainBytes(both, trees), "the map has no tileset \"rocks\"; its tilesets are \"textures\", \"trees\"");

    std::vector<TiledTileset> many;
    std::vector<std::uint32_t> gids;
    for (std::uint32_t i = 0; i < 20; ++i) {
        // The first gids fall from 191 for t0 to 1 for t19, so the lookup cannot count on tilesets
        // listed by rising gid. Each gid used is the first of its tileset, which gives one cell to
        // each.
        many.push_back(tileset(1 + 10 * (19 - i), "t" + std::to_string(i), 10, 10));
        gids.push_back(1 + 10 * (19 - i));
    }
    EXPECT_EQ(terrainBytes(mapOf(20, 1, gids, many)),
        "layer \"ground\" holds tiles of 20 tilesets, \"t0\" (1 cell), \"t1\" (1 cell), \"t2\" (1 cell), \"t3\" (1 cell), \"t4\" (1 cell), "
        "\"t5\" (1 cell), \"t6\" (1 cell), \"t7\" (1 cell), \"t8\" (1 cell), \"t9\" (1 cell) and 10 more; --tileset NAME chooses the one "
        "to import, and --missing-as-empty writes the cells of the others as tile 0");
}

// The first cells are named at their place in the map, an infinite map's corner
// included; the others are counted.
TEST(TiledImport, NamesTheFirstCellsRefusedAndCountsTheRest)
{
    // Six of the eight cells are flipped: five are named and one is counted. The layer's corner is
    // added to each place, so the fifth gid, at column 0 and row 1, is reported as (-32, 17).
    TiledMap map = mapOf(4, 2, {0x80000001u, 1, 0x80000001u, 1, 0x80000001u, 0x80000001u, 0x80000001u, 0x80000001u});
    map.layers[0].x = -32;
    map.layers[0].y = 16;
    EXPECT_EQ(terrainBytes(map), "layer \"ground\": 6 cells cannot be imported:"
                                 "\n  (-32, 16) is flipped horizontally\n  (-30, 16) is flipped horizontally"
                                 "\n  (-32, 17) is flipped horizontally\n  (-31, 17) is flipped horizontally"
                                 "\n  (-30, 17) is flipped horizontally\n  and 1 more");
}

TEST(TiledImport, MakesEmptyCellsTileZeroWhenAskedAndCountsThem)
{
    LayerImport import;
    import.emptyAsZero = true;
    const TiledMap map = mapOf(3, 1, {0, 3, 0});
    auto terrain = std::make_unique<core::TerrainMap>();
    ASSERT_EQ(terrainOfLayer(map, map.layers[0], import, *terrain), "");
    // Read from the import that terrainOfLayer was given; the call of mapBytes below works on a
    // copy and leaves this count alone.
    EXPECT_EQ(import.emptyCells, 2);
    EXPECT_EQ((*terrain->cells.at(0, 0)), 0);
    EXPECT_EQ((*terrain->cells.at(1, 0)), 2);
    // Gid 3 is tile 2, column 2 of row 0, so its code is 20 between the two empty cells' 00.
    EXPECT_EQ(mapBytes(map, import), "3\r\n1\r\n002000\r\n");
}

TEST(TiledImport, RefusesALayerLargerThanATerrain)
{
    // Each side has its own limit: 1002 cells in one row are far fewer than a terrain holds, and
    // are still refused. The gids match the size, so the width is the one thing wrong.
    EXPECT_EQ(terrainBytes(mapOf(1002, 1, std::vector<std::uint32_t>(1002, 1))),
        "layer \"ground\" is 1002 × 1 cells; a terrain has at most 1001 × 1001");
}
