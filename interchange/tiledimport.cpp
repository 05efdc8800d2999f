#include "tiledimport.h"

#include "countof.h"
#include "quotedtext.h"
#include "tilecode.h"
#include "tilesetgrid.h"

#include <algorithm>
#include <optional>

namespace interchange {

namespace {

constexpr std::int64_t cellsNamed = 5;
constexpr std::size_t layersNamed = 10;
constexpr std::size_t tilesetsNamed = 10;

// The cells a conversion refuses: the first few with their reasons, and how many.
class CellRefusals {
public:
    void add(std::int64_t x, std::int64_t y, const std::string& reason)
    {
        // Counting goes on after the named cells run out: 7 refusals give five lines and "and 2
        // more".
        if (count_++ < cellsNamed)
            named_ += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + ") " + reason;
    }

    bool empty() const { return count_ == 0; }

    std::string message(const TiledLayer& layer, const std::string& hint) const
    {
        std::string text = "layer " + core::quotedText(layer.name) + ": " + core::countOf(std::size_t(count_), "cell")
            + " cannot be imported:" + named_;
        if (count_ > cellsNamed)
            text += "\n  and " + std::to_string(count_ - cellsNamed) + " more";
        return text + hint;
    }

private:
    std::int64_t count_ = 0;
    std::string named_;
};

// Expects at least one flag to be set. Several are joined, as in "is flipped horizontally, flipped
// vertically".
std::string flipsOf(std::uint32_t gid)
{
    std::string flips;
    const auto add = [&](std::uint32_t bit, const char* what) {
        if (gid & bit)
            flips += (flips.empty() ? "" : ", ") + std::string(what);
    };
    add(flippedHorizontally, "flipped horizontally");
    add(flippedVertically, "flipped vertically");
    add(flippedDiagonally, "flipped diagonally");
    add(rotatedHexagonal120, "rotated by 120 degrees");
    return "is " + flips;
}

// The tileset that holds each gid: the one with the highest first gid not above it, the
// first named of those that share it. A map may have thousands of tilesets, and a layer
// a million cells: each is found by a binary search.
class TilesetsByGid {
public:
    explicit TilesetsByGid(const TiledMap& map)
    {
        for (std::size_t i = 0; i < map.tilesets.size(); ++i)
            order_.push_back(i);
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return map.tilesets[a].firstGid < map.tilesets[b].firstGid; });
        order_.erase(std::unique(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return map.tilesets[a].firstGid == map.tilesets[b].firstGid; }),
            order_.end());
        for (std::size_t i : order_)
            firstGids_.push_back(map.tilesets[i].firstGid);
    }

    // The holder's index among the map's tilesets; nothing when every first gid is above.
    std::optional<std::size_t> indexOf(std::uint32_t gid) const
    {
        const auto after = std::upper_bound(firstGids_.begin(), firstGids_.end(), gid);
        if (after == firstGids_.begin())
            return std::nullopt;
        return order_[std::size_t(after - firstGids_.begin()) - 1];
    }

private:
    std::vector<std::size_t> order_;
    std::vector<std::uint32_t> firstGids_;
};

std::string noCellsRefusal(const TiledLayer& layer)
{
    if (layer.width < 1 || layer.height < 1 || layer.gids.size() != std::size_t(layer.width) * std::size_t(layer.height))
        return "layer " + core::quotedText(layer.name) + " has no cells";
    return {};
}

// The gid after the last of `ours`: where the next tileset, its own tile count or, for a
// collection of images, its highest id ends it.
std::uint64_t endOf(const TiledMap& map, const TiledTileset& ours)
{
    std::uint64_t end = ours.imageTileIds ? std::uint64_t(ours.firstGid) + ours.imageTileIds->back() + 1
        : ours.tileCount > 0              ? std::uint64_t(ours.firstGid) + std::uint64_t(ours.tileCount)
                                          : std::uint64_t(1) << 32;
    for (const TiledTileset& tileset : map.tilesets)
        if (tileset.firstGid > ours.firstGid)
            end = std::min<std::uint64_t>(end, tileset.firstGid);
    return end;
}

// Why `tile` is no tile of `tileset`, or nothing when it is one.
std::string missingTileRefusal(const TiledTileset& tileset, std::uint32_t tile)
{
    if (tileset.imageTileIds) {
        if (std::binary_search(tileset.imageTileIds->begin(), tileset.imageTileIds->end(), tile))
            return {};
        return "is tile " + std::to_string(tile) + ", which the collection of images " + core::quotedText(tileset.name) + " does not have";
    }
    if (tileset.tileCount > 0 && tile >= std::uint32_t(tileset.tileCount))
        return "is tile " + std::to_string(tile) + ", beyond the " + std::to_string(tileset.tileCount) + " tiles of " + core::quotedText(tileset.name);
    return {};
}

std::string tilesetNames(const TiledMap& map, const std::vector<std::size_t>& indices, const std::vector<std::int64_t>& cells = {})
{
    std::string names;
    for (std::size_t i = 0; i < indices.size() && i < tilesetsNamed; ++i) {
        names += (i == 0 ? "" : ", ") + core::quotedText(map.tilesets[indices[i]].name);
        if (!cells.empty())
            names += " (" + core::countOf(std::size_t(cells[indices[i]]), "cell") + ")";
    }
    if (indices.size() > tilesetsNamed)
        names += " and " + std::to_string(indices.size() - tilesetsNamed) + " more";
    return names;
}


// Gives `put` the tile number of every cell within the tileset `ours`, with the cell's
// index in row order; `check` tells why a tile number cannot be ours, or nothing when it
// can. Cells are put until the first refusal.
template <typename Check, typename Put>
std::string tilesOfLayer(
    const TiledMap& map, const TiledLayer& layer, const TiledTileset& ours, LayerImport& import, const Check& check, const Put& put)
{
    const std::uint64_t oursEnd = endOf(map, ours);
    const TilesetsByGid byGid(map);
    CellRefusals refusals;
    bool emptyRefused = false;
    bool othersRefused = false;
    import.emptyCells = 0;
    import.missingCells = 0;
    for (std::size_t i = 0; i < layer.gids.size(); ++i) {
        const std::uint32_t gid = layer.gids[i];
        const auto refuse = [&](const std::string& reason) {
            refusals.add(layer.x + std::int64_t(i % std::size_t(layer.width)), layer.y + std::int64_t(i / std::size_t(layer.width)), reason);
        };
        if (gid == 0) {
            if (import.emptyAsZero) {
                ++import.emptyCells;
                if (refusals.empty())
                    put(i, 0);
            } else {
                emptyRefused = true;
                refuse("is empty");
            }
            continue;
        }
        // A cell of another tileset is that tileset's whichever way its tile is turned. A
        // gid past the end of ours but before the next tileset is refused below, as no
        // tile of ours.
        const std::uint32_t tileGid = gid & ~gidFlagBits;
        const bool inOurs = tileGid >= ours.firstGid && tileGid < oursEnd;
        const std::optional<std::size_t> holder = inOurs ? std::nullopt : byGid.indexOf(tileGid);
        if (holder && &map.tilesets[*holder] != &ours) {
            if (import.missingAsEmpty) {
                ++import.missingCells;
                if (refusals.empty())
                    put(i, 0);
            } else {
                othersRefused = true;
                refuse("is a tile of the tileset " + core::quotedText(map.tilesets[*holder].name) + ", not of " + core::quotedText(ours.name));
            }
            continue;
        }
        if (gid & gidFlagBits) {
            refuse(flipsOf(gid));
            continue;
        }
        if (!inOurs && !holder) {
            refuse("has the gid " + std::to_string(gid) + ", which no tileset holds");
            continue;
        }
        const std::uint32_t tile = gid - ours.firstGid;
        if (std::string reason = missingTileRefusal(ours, tile); !reason.empty()) {
            refuse(reason);
            continue;
        }
        if (const std::string reason = check(tile); !reason.empty()) {
            refuse(reason);
            continue;
        }
        if (refusals.empty())
            put(i, tile);
    }
    if (!refusals.empty())
        return refusals.message(layer, std::string(emptyRefused ? "\n(--empty-as-zero makes empty cells tile 0)" : "")
                + (othersRefused ? "\n(--missing-as-empty writes the cells of other tilesets as tile 0)" : ""));
    return {};
}

std::string pixels(int count)
{
    return core::countOf(std::size_t(std::max(count, 0)), "pixel");
}

std::string tilesetNamed(const TiledTileset& tileset)
{
    return "tileset " + core::quotedText(tileset.name) + (tileset.source.empty() ? "" : " (" + core::quotedText(tileset.source) + ")");
}

// Why tiles of the tileset cannot be drawn as a map's blocks, each in its cell as the
// map's own editor draws them: tiles of no size or outside the picture, tiles that are
// not square, or larger or smaller than the cells, which the map's editor draws
// overlapping or short of them.
std::string tileSizeRefusal(const TiledMap& map, const TiledTileset& tileset)
{
    const std::string size = std::to_string(tileset.tileWidth) + " × " + std::to_string(tileset.tileHeight) + " pixels";
    if (tileset.tileWidth < 1 || tileset.tileHeight < 1)
        return "it gives its tiles no size";
    if (tileset.margin < 0 || tileset.spacing < 0)
        return "its margin of " + std::to_string(tileset.margin) + " and spacing of " + std::to_string(tileset.spacing)
            + " pixels place its tiles outside its picture";
    if (tileset.tileWidth != tileset.tileHeight)
        return "its tiles are " + size + ", where a palette's blocks are square";
    if (map.tileWidth > 0 && map.tileHeight > 0 && (map.tileWidth != tileset.tileWidth || map.tileHeight != tileset.tileHeight))
        return "its tiles are " + size + " and the map's cells " + std::to_string(map.tileWidth) + " × " + std::to_string(map.tileHeight)
            + ": each tile is drawn beyond its cell or short of it, which a map of blocks cannot show";
    return {};
}

// What keeps the tileset's picture from being a palette as it stands, or nothing.
std::string paletteFault(const TiledTileset& tileset)
{
    std::vector<std::string> faults;
    if (tileset.margin != 0)
        faults.push_back("a margin of " + pixels(tileset.margin));
    if (tileset.spacing != 0)
        faults.push_back("a spacing of " + pixels(tileset.spacing));
    if (tileset.tileWidth != paletteBlockSide)
        faults.push_back("tiles of " + pixels(tileset.tileWidth) + " a side");
    std::string text;
    for (std::size_t i = 0; i < faults.size(); ++i)
        text += (i == 0 ? "" : i + 1 == faults.size() ? " and " : ", ") + faults[i];
    return text;
}

// The layer's tileset, once it is known to have cells; null, with `error` set, when
// there is none to take.
const TiledTileset* layerTileset(const TiledMap& map, const TiledLayer& layer, LayerImport& import, std::string& error)
{
    if (error = noCellsRefusal(layer); !error.empty())
        return nullptr;
    import.chosen = chooseTileset(map, layer, import, error);
    return import.chosen;
}

} // namespace

// The tileset whose tiles the layer's cells become, as `import` tells it; null, with
// `error` set, when there is none to take.
const TiledTileset* chooseTileset(const TiledMap& map, const TiledLayer& layer, const LayerImport& import, std::string& error)
{
    if (map.tilesets.empty()) {
        error = "the map has no tileset";
        return nullptr;
    }
    if (!import.tileset.empty()) {
        std::vector<std::size_t> all;
        for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
            if (map.tilesets[i].name == import.tileset)
                return &map.tilesets[i];
            all.push_back(i);
        }
        error = "the map has no tileset " + core::quotedText(import.tileset) + "; its tilesets are " + tilesetNames(map, all);
        return nullptr;
    }
    // The cells of each tileset, whichever tile they hold and however it is turned.
    const TilesetsByGid byGid(map);
    std::vector<std::int64_t> cells(map.tilesets.size(), 0);
    std::vector<std::size_t> used;
    for (const std::uint32_t gid : layer.gids) {
        if (const std::optional<std::size_t> holder = gid & ~gidFlagBits ? byGid.indexOf(gid & ~gidFlagBits) : std::nullopt) {
            if (cells[*holder]++ == 0)
                used.push_back(*holder);
        }
    }
    if (used.size() <= 1)
        return &map.tilesets[used.empty() ? 0 : used.front()];
    std::sort(used.begin(), used.end());
    error = "layer " + core::quotedText(layer.name) + " holds tiles of " + std::to_string(used.size()) + " tilesets, "
        + tilesetNames(map, used, cells) + "; --tileset NAME chooses the one to import, and --missing-as-empty writes the cells of the others as tile 0";
    return nullptr;
}

const TiledLayer* chooseLayer(const TiledMap& map, const std::string& name, std::string& error)
{
    std::string names;
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        const TiledLayer& layer = map.layers[i];
        if (!name.empty() && layer.name == name)
            return &layer;
        if (i < layersNamed)
            names += (names.empty() ? "" : ", ") + core::quotedText(layer.name);
    }
    if (map.layers.size() > layersNamed)
        names += " and " + std::to_string(map.layers.size() - layersNamed) + " more";
    if (name.empty() && map.layers.size() == 1)
        return &map.layers.front();
    if (map.layers.empty())
        error = "the map has no tile layer";
    else if (name.empty())
        error = "the map has " + std::to_string(map.layers.size()) + " tile layers, " + names + "; --layer NAME chooses one";
    else
        error = "the map has no tile layer " + core::quotedText(name) + "; its tile layers are " + names;
    return nullptr;
}

std::string terrainOfLayer(const TiledMap& map, const TiledLayer& layer, LayerImport& import, core::TerrainMap& terrain)
{
    if (layer.width > core::TerrainGrid::side || layer.height > core::TerrainGrid::side)
        return "layer " + core::quotedText(layer.name) + " is " + std::to_string(layer.width) + " × " + std::to_string(layer.height)
            + " cells; a terrain has at most 1001 × 1001";
    const auto fitsCell = [](std::uint32_t tile) {
        return tile > 32767 ? "is tile " + std::to_string(tile) + "; a terrain cell holds at most 32767" : std::string();
    };
    // The cells go to the grid a row at a time, with no division by the width per cell.
    std::int16_t* row = terrain.cells.row(0);
    std::size_t rowStart = 0;
    const auto put = [&](std::size_t index, std::uint32_t tile) {
        if (index - rowStart == std::size_t(layer.width)) {
            rowStart = index;
            row += core::TerrainGrid::side;
        }
        row[index - rowStart] = std::int16_t(tile);
    };
    std::string error;
    const TiledTileset* ours = layerTileset(map, layer, import, error);
    if (!ours)
        return error;
    if (error = tilesOfLayer(map, layer, *ours, import, fitsCell, put); !error.empty())
        return error;
    terrain.width = layer.width;
    terrain.height = layer.height;
    return {};
}

std::string tileMapOfLayer(const TiledMap& map, const TiledLayer& layer, LayerImport& import, MAP& tileMap)
{
    if (std::int64_t(layer.width) * layer.height > 32767)
        return "layer " + core::quotedText(layer.name) + " is " + std::to_string(layer.width) + " × " + std::to_string(layer.height)
            + " cells; a map holds at most 32767 cells (181 × 181)";
    std::string error;
    const TiledTileset* ours = layerTileset(map, layer, import, error);
    if (!ours)
        return error;
    const TilesetGrid grid = gridOf(*ours);
    const int columns = grid.columns;
    if (columns < 1 && !ours->image.empty() && ours->imageWidth < 1)
        return "its " + tilesetNamed(*ours) + " gives neither its columns nor its picture's size, which tells them"
            "; --palette PALETTE.bmp reads the picture";
    if (columns < 1)
        return "its tileset " + core::quotedText(ours->name) + " is no picture cut in columns, as a palette is";
    if (error = tileSizeRefusal(map, *ours); !error.empty())
        return "its " + tilesetNamed(*ours) + ": " + error;
    if (const std::string fault = paletteFault(*ours); !fault.empty() && !import.cutsPalette)
        return "its " + tilesetNamed(*ours) + " has " + fault + ": its picture is no palette of 32 × 32 blocks as it stands"
            "; --palette PALETTE.bmp writes the palette that the map's codes name, cut from it";
    // Tile numbers pass the check below only within the 16 × 16 blocks that have codes.
    const auto hasCode = [&](std::uint32_t tile) {
        if (grid.tileCount > 0 && tile >= std::uint32_t(grid.tileCount))
            return "is tile " + std::to_string(tile) + ", beyond the " + std::to_string(grid.tileCount) + " tiles that the picture of "
                + core::quotedText(ours->name) + " holds";
        if (tile >= std::uint32_t(paletteBlocksPerSide) * std::uint32_t(columns))
            return "is tile " + std::to_string(tile) + ", in row " + std::to_string(tile / std::uint32_t(columns))
                + " of the palette; codes name rows 0 to 15";
        const PaletteBlock block = blockOfTileNumber(int(tile), columns);
        if (block.col < paletteBlocksPerSide)
            return std::string();
        return "is tile " + std::to_string(tile) + ", the palette block of column " + std::to_string(block.col) + " and row "
            + std::to_string(block.row) + "; codes name blocks 0 to 15 each way";
    };
    tileMap.CreateArray(std::int16_t(layer.height), std::int16_t(layer.width));
    const auto put = [&](std::size_t, std::uint32_t tile) {
        const PaletteBlock block = blockOfTileNumber(int(tile), columns);
        tileMap.AddItem(tileCode(block.col, block.row), std::int16_t(layer.width));
    };
    return tilesOfLayer(map, layer, *ours, import, hasCode, put);
}

} // namespace interchange
