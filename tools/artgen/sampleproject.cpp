/*
 * Builds the sample project: one map, its people and script files, and two dialogues, returned as
 * paths with their contents. sampleTerrain() makes a Place, lets buildPlace() fill it, checks the
 * result and returns the map, which sampleProjectFiles() then formats. Place keeps the tiles along
 * with grids that record which cells are taken, kept open, part of a path or joined by one. Fixed
 * objects go in first and any clash throws; the path pieces are then chosen, and last the forest
 * and the decorations fill cells that are still free.
 */
#include "sampleproject.h"

#include "canvas.h"
#include "terrainfile.h"
#include "textfile.h"
#include "tiles.h"

#include <stdexcept>
#include <string_view>

namespace artgen {
namespace {

constexpr int placeWidth = 40;
constexpr int placeHeight = 60;

// A map position, column and row. The grids in Place are indexed the other way round, [y][x].
struct Cell {
    int x;
    int y;
};

// Where the people stand, where the scripts are, and where the teleport lands: they
// must stay on open ground.
constexpr Cell playerStart{23, 13};
// The strings in sampleProjectFiles() write these positions out again as plain numbers. A change
// to any of them has to be made in both places, since the checks in sampleTerrain() see only the
// constants.
constexpr Cell mirenPlace{16, 14};
constexpr Cell dorvanPlace{22, 19};
constexpr Cell signScript{10, 15};
constexpr Cell stairsTeleport{20, 56};
constexpr Cell teleportLanding{10, 10};

// Builds the place as a user of the editor would: grass first, then the sheet's blocks
// stamped where they belong, paths drawn cell by cell and given their joined sides.
class Place {
public:
    Place()
    {
        terrain_.width = placeWidth;
        terrain_.height = placeHeight;
        for (int y = 0; y < placeHeight; ++y)
            for (int x = 0; x < placeWidth; ++x) {
                // About 72% plain grass, 15% tufts and 13% clover. The tiles are written directly
                // and not through put(), so each cell still counts as free.
                const double pick = hash01(x, y, 301);
                terrain_.cells(x, y) = pick < 0.72 ? grass : pick < 0.87 ? grassTufts : grassClover;
            }
    }

    // Tells whether a whole block lies on the map and touches no cell that is taken or kept open.
    // Objects that give way use this test; put() itself ignores the open marks.
    bool isFree(int x, int y, int w = 1, int h = 1) const
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (!inside(i, j) || used_[j][i] || open_[j][i])
                    return false;
        return true;
    }

    // Places a tile and claims its cell. A clash is a mistake in the layout and throws instead of
    // silently overwriting; a cell outside the map gives the same error.
    void put(int x, int y, std::int16_t tile)
    {
        if (!inside(x, y) || used_[y][x])
            throw std::logic_error("sample place: cell " + std::to_string(x) + "," + std::to_string(y) + " used twice");
        terrain_.cells(x, y) = tile;
        used_[y][x] = true;
    }

    // Keeps a cell as open ground: paths may cross it, trees and decorations pass it by.
    void keepOpen(Cell c) { open_[c.y][c.x] = true; }

    // A block of the sheet, `first` at its top-left.
    void stamp(std::int16_t first, int w, int h, int x, int y)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                put(x + i, y + j, std::int16_t(first + i + j * sheetColumns));
    }

    bool tryStamp(std::int16_t first, int w, int h, int x, int y)
    {
        // The whole block is tested before the first tile goes down, so a refused block leaves
        // nothing behind.
        if (!isFree(x, y, w, h))
            return false;
        stamp(first, w, h, x, y);
        return true;
    }

    // A 3 × 3 block stretched to w × h by repeating its middle row and column.
    void nineSlice(std::int16_t first, int x, int y, int w, int h)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // For w = 5 the columns are 0, 1, 1, 1, 2. A width of 2 uses only the two edges,
                // and a width of 1 only the left one.
                const int column = i == 0 ? 0 : i == w - 1 ? 2 : 1;
                const int row = j == 0 ? 0 : j == h - 1 ? 2 : 1;
                put(x + i, y + j, std::int16_t(first + column + row * sheetColumns));
            }
    }

    void fill(std::int16_t tile, int x, int y, int w, int h)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                put(i, j, tile);
    }

    // Changes the picture of a cell without checking or claiming it. It serves for cells already
    // taken, such as lilies on a pond, where put() would throw.
    void replace(int x, int y, std::int16_t tile) { terrain_.cells(x, y) = tile; }

    // A roof of three rows above a front row of the given tiles.
    void house(int x, int y, std::initializer_list<Tile> front)
    {
        // The number of front tiles sets the width of the roof.
        const int w = int(front.size());
        nineSlice(roofNorthWest, x, y, w, 3);
        int i = 0;
        for (Tile t : front)
            put(x + i++, y + 3, t);
    }

    // Builds only the outline and leaves the inside free for planting. The gate is given in map
    // coordinates, not relative to the corner, and has to lie on the outline to appear. It is
    // marked as joined so paths on either side connect to it.
    void fence(int x, int y, int w, int h, Cell gate)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const bool edge = i == 0 || j == 0 || i == w - 1 || j == h - 1;
                if (!edge)
                    continue;
                const int column = i == 0 ? 0 : i == w - 1 ? 2 : 1;
                const int row = j == 0 ? 0 : j == h - 1 ? 2 : 1;
                const bool isGate = x + i == gate.x && y + j == gate.y;
                put(x + i, y + j, isGate ? std::int16_t(fenceGate) : std::int16_t(fenceNorthWest + column + row * sheetColumns));
            }
        joins(gate);
    }

    // Claims the cells between two points, both included and in either order. Points that share a
    // row or a column give a path one cell wide; others would fill a rectangle.
    void path(Cell from, Cell to)
    {
        for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y)
            for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
                // A cell that is already path is passed over, so paths may cross without put()
                // throwing. The spot is a placeholder until layPaths() picks the right piece.
                if (!isPath(x, y))
                    put(x, y, pathSpot);
                path_[y][x] = true;
            }
    }

    // A cell a path leads into: a door, a gate, stairs, a paved square.
    void joins(Cell c) { joins_[c.y][c.x] = true; }

    void layPaths()
    {
        // Indexed by the sides a path leads to, added up as north 1, east 2, south 4 and west 8.
        // The order of the entries depends on those values.
        static constexpr Tile bySides[16] = {
            pathSpot, pathEndNorth, pathEndEast, pathNorthEast, pathEndSouth, pathNorthSouth, pathSouthEast, pathNorthEastSouth,
            pathEndWest, pathNorthWest, pathEastWest, pathNorthEastWest, pathSouthWest, pathNorthSouthWest, pathEastSouthWest, pathCrossing,
        };
        for (int y = 0; y < placeHeight; ++y)
            for (int x = 0; x < placeWidth; ++x) {
                if (!isPath(x, y))
                    continue;
                // At 20,14 the path goes on to the north, the south and the west, so the sum is 1
                // + 4 + 8 = 13, pathNorthSouthWest. Joined cells count too, which is why the path
                // reaches up to a door. Paths and joins added after this call would not be seen.
                const int sides = (leadsTo(x, y - 1) ? 1 : 0) | (leadsTo(x + 1, y) ? 2 : 0) | (leadsTo(x, y + 1) ? 4 : 0)
                                  | (leadsTo(x - 1, y) ? 8 : 0);
                terrain_.cells(x, y) = bySides[sides];
            }
    }

    // Scatters flowers, tall grass, bushes and stones over the open grass.
    void decorate()
    {
        for (int y = 0; y < placeHeight; ++y)
            for (int x = 0; x < placeWidth; ++x) {
                if (!isFree(x, y))
                    continue;
                const double pick = hash01(x, y, 311);
                // The limits are cumulative, so tall grass gets 0.13 - 0.09, or 4% of the cells.
                // From 0.162 up the value is -1 and the cell keeps its grass, which happens for
                // about 84%.
                const std::int16_t tile = pick < 0.05 ? flowersWarm
                                          : pick < 0.09 ? flowersCool
                                          : pick < 0.13 ? tallGrass
                                          : pick < 0.14 ? pebbles
                                          : pick < 0.155 ? bush
                                          : pick < 0.162 ? rock
                                                         : -1;
                if (tile >= 0)
                    put(x, y, tile);
            }
    }

    const core::TerrainMap& terrain() const { return terrain_; }

private:
    // The grids have a fixed size, so this test must come before any index. layPaths() asks for
    // neighbours such as x - 1 = -1 at the map's edge.
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < placeWidth && y < placeHeight; }
    bool isPath(int x, int y) const { return inside(x, y) && path_[y][x]; }
    bool leadsTo(int x, int y) const { return isPath(x, y) || (inside(x, y) && joins_[y][x]); }

    core::TerrainMap terrain_;
    // Cells claimed through put(). replace() leaves the mark alone.
    bool used_[placeHeight][placeWidth] = {};
    // Cells that isFree() reports as not free although nothing stands there.
    bool open_[placeHeight][placeWidth] = {};
    bool path_[placeHeight][placeWidth] = {};
    // Cells that are not path themselves but that a neighbouring path should connect to.
    bool joins_[placeHeight][placeWidth] = {};
};

// Lines the borders with trees two cells wide: two rows at the top, one at the bottom and two
// columns at each side. Trees that would hit something already placed are left out.
void plantForestEdge(Place& place)
{
    for (int y = 0; y < placeHeight; y += 2)
        for (int x = 0; x < placeWidth; x += 2) {
            const bool edge = y < 4 || y >= placeHeight - 2 || x < 4 || x >= placeWidth - 4;
            if (!edge)
                continue;
            const int shift = (y / 2) % 2;
            // Every other row moves one cell to the right so the trunks do not line up, and min()
            // keeps the last tree on the map. On a moved row the tree for x = 36 takes columns 37
            // and 38, so the one for 38 finds no room and is skipped.
            place.tryStamp(hash01(x, y, 322) < 0.8 ? oakTopLeft : appleTopLeft, 2, 2, std::min(x + shift, placeWidth - 2), y);
        }
}

// The order matters. Objects at fixed places come first because put() throws on a taken cell.
// layPaths() needs all paths and joins to be known, and the forest and decorations come last
// because they take any free cell.
void buildPlace(Place& place)
{
    for (Cell open : {playerStart, mirenPlace, dorvanPlace, teleportLanding})
        place.keepOpen(open);

    // The farmhouse to the north and Miren's cottage to the west, each facing the path.
    place.house(18, 5, {houseWallLeft, houseWindow, houseDoor, houseWindow, houseWallRight});
    place.house(5, 9, {houseWallLeft, houseDoor, houseWallRight});
    // The door is the third of the front tiles, so it stands at 18 + 2, and the front row lies 3
    // below the roof's top, at 5 + 3. Moving a house means moving its join and the path that
    // starts below it.
    place.joins({20, 8});
    place.joins({6, 12});
    place.put(22, 9, lampPost);
    place.put(18, 9, flowerBed);
    place.put(19, 9, flowersWarm);
    place.put(21, 9, flowersWarm);
    place.put(5, 13, flowerBed);
    place.put(7, 13, flowersCool);
    place.put(25, 11, well);
    place.put(26, 11, barrel);
    place.put(23, 9, crates);
    for (Cell tree : {Cell{27, 5}, Cell{31, 7}, Cell{28, 14}, Cell{11, 5}})
        place.stamp(oakTopLeft, 2, 2, tree.x, tree.y);

    // The paths: down from the farmhouse to the stairs, across to the cottage and the garden.
    place.path({20, 9}, {20, 33});
    place.path({6, 13}, {6, 14});
    place.path({7, 14}, {19, 14});
    place.path({12, 15}, {12, 16});
    place.path({12, 18}, {12, 22});
    place.path({21, 30}, {27, 30});
    place.path({20, 39}, {20, 55});
    place.put(signScript.x, signScript.y, signpost);

    // The walled garden: flowers along its edges, vegetables in the middle.
    place.fence(9, 17, 8, 8, {12, 17});
    // The fence encloses columns 10 to 15 and rows 18 to 23. Column 12 is missing from the list
    // because the path inside the gate already holds it down to row 22; the rose bush fills its
    // last cell.
    for (int y = 18; y <= 23; ++y)
        for (int x : {10, 11, 13, 14, 15})
            place.put(x, y, y == 18 || y == 23 ? flowerBed : vegetableBed);
    place.put(12, 23, roseBush);

    // The pond east of the path, lilies on it.
    place.nineSlice(pondNorthWest, 26, 19, 8, 7);
    place.replace(28, 21, waterLilies);
    place.replace(31, 23, waterLilies);
    place.put(25, 24, bush);
    place.put(34, 20, roseBush);

    // The little square halfway down, lit by two lamps, with the stores beside it.
    place.fill(cobbles, 18, 34, 5, 5);
    // Each paved cell is joined, so the path that stops at row 33 and the one that starts at row
    // 39 both connect to the square.
    for (int y = 34; y <= 38; ++y)
        for (int x = 18; x <= 22; ++x)
            place.joins({x, y});
    place.put(17, 34, lampPost);
    place.put(23, 38, lampPost);
    place.put(23, 34, barrels);
    place.put(24, 34, crate);
    place.put(17, 38, crates);
    place.put(28, 30, stump);

    // An orchard to the south-west and a second, smaller pond below it.
    for (int y : {28, 32})
        for (int x : {6, 10, 14})
            place.stamp(appleTopLeft, 2, 2, x + (y == 32 ? 1 : 0), y);
    place.nineSlice(pondNorthWest, 7, 44, 4, 3);
    place.put(6, 46, mushrooms);

    // A meadow to the south-east, with a few old trees.
    for (int y = 42; y <= 47; ++y)
        for (int x = 27; x <= 32; ++x)
            if (hash01(x, y, 331) < 0.6)
                place.put(x, y, tallGrass);
    place.stamp(oakTopLeft, 2, 2, 30, 36);
    place.stamp(oakTopLeft, 2, 2, 25, 50);
    place.stamp(oakTopLeft, 2, 2, 12, 50);
    place.put(32, 38, mushrooms);
    place.put(26, 40, rock);
    for (Cell tree : {Cell{6, 38}, Cell{10, 40}, Cell{14, 37}, Cell{33, 52}})
        place.stamp(oakTopLeft, 2, 2, tree.x, tree.y);
    // The oaks just placed reach into this patch, for example at 6,39 and 10,40, so each cell is
    // tested first. The grass has to follow the trees, or their stamps would hit taken cells and
    // throw.
    for (int y = 39; y <= 42; ++y)
        for (int x = 4; x <= 15; ++x)
            if (place.isFree(x, y) && hash01(x, y, 332) < 0.45)
                place.put(x, y, tallGrass);

    // The stairs down at the bottom edge, between two rocks.
    place.put(stairsTeleport.x, stairsTeleport.y, stairsDown);
    // Lets the path that ends at row 55 run on into the stairs.
    place.joins(stairsTeleport);
    place.put(18, 56, rock);
    place.put(22, 56, rock);
    place.put(19, 56, tallGrass);
    place.put(21, 56, tallGrass);

    place.layPaths();
    plantForestEdge(place);
    place.decorate();
}

bool isOpenGround(std::int16_t tile)
{
    const bool grassy = tile == grass || tile == grassTufts || tile == grassClover || tile == flowersWarm || tile == flowersCool;
    const bool paved = tile == stonePaving || tile == cobbles || tile == woodFloor || tile == sand || tile == dirt;
    // The path pieces lie in sheet columns 12 and up, on several rows. The number range alone
    // would also take in tiles from the lower columns between them, so the column is tested too.
    const bool path = tile >= pathSouthEast && tile <= pathSpot && (tile % sheetColumns) >= 12;
    return grassy || paved || path;
}

// A dialogue file: one speech line per line, in the game's text-file form.
std::string dialogueFile(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        // The line break goes between lines, so none follows the last one.
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return core::textFileBytes(text);
}

} // namespace

// Returns a finished map or throws. The checks come after all placing, since a later step could
// still have covered one of the four cells.
core::TerrainMap sampleTerrain()
{
    Place place;
    buildPlace(place);
    const core::TerrainMap& terrain = place.terrain();
    for (Cell c : {playerStart, mirenPlace, dorvanPlace, teleportLanding})
        if (!isOpenGround(terrain.cells(c.x, c.y)))
            throw std::logic_error("sample place: cell " + std::to_string(c.x) + "," + std::to_string(c.y) + " is not open ground");
    for (int y = 0; y < placeHeight; ++y)
        for (int x = 0; x < placeWidth; ++x)
            if (terrain.cells(x, y) < 0 || terrain.cells(x, y) >= reducedTileCount)
                throw std::logic_error("sample place: texture beyond the reduced set at " + std::to_string(x) + "," + std::to_string(y));
    // Returned by value, so the caller's map does not depend on place, which ends here.
    return terrain;
}

std::vector<DataFile> sampleProjectFiles()
{
    // The positions in the strings repeat the constants above: 23 13 is playerStart, 16 14 and 22
    // 19 are the two people, 10 15 is signScript, 20 56 is stairsTeleport and 10 10 is
    // teleportLanding. The dialogue names given there must match the files under data/parole. An
    // exception from sampleTerrain() passes through, so no partial list is returned.
    return {
        {"data/maison1.map", core::formatTerrain(sampleTerrain())},
        {"data/maison1.per", "23 13\r\n2\r\n16 14 5 2 1 2 miren.txt\r\n22 19 6 2 1 2  dorvan.txt\r\n"},
        {"data/maison1.scp", "2\r\n10 15 2 miren.txt 0 0\r\n20 56 3 maison1 10 10\r\n"},
        {"data/parole/miren.txt", dialogueFile({
                                      "Bonjour, voyageur ! Bienvenue chez nous, au hameau des Saules.",
                                      "Mon jardin est le plus fleuri du village. Tu as vu mes roses ?",
                                      "L'étang près de la ferme regorge de grenouilles, le soir elles chantent.",
                                      "Dorvan garde le vieil escalier du sud. Demande-lui où il mène.",
                                      "Reviens me voir quand tu auras trouvé la clé du cellier.",
                                  })},
        {"data/parole/dorvan.txt", dialogueFile({
                                       "Halte-là ! Tu es nouveau, toi. Je m'appelle Dorvan.",
                                       "Au bout du sentier, l'escalier descend vers les caves de la colline.",
                                       "Personne n'y est allé depuis l'hiver dernier, et c'est très sombre.",
                                       "On raconte qu'un trésor dort là-dessous. Prends une lanterne !",
                                   })},
    };
}

} // namespace artgen
