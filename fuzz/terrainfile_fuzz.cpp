// The terrain file reader on any bytes. A file without its header changes nothing; any
// other leaves every cell outside the declared rectangle as it was and finds no more
// numbers than cells declared; and a terrain read from a file reads back the same, with
// a number for every cell, after being written.
#include "property.h"
#include "terrainfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr std::int32_t oldWidth = 7;
constexpr std::int32_t oldHeight = 5;
constexpr std::size_t cellCount = std::size_t(core::TerrainGrid::side) * core::TerrainGrid::side;

std::int16_t oldCell(int x, int y)
{
    return std::int16_t((x * 31 + y * 17) ^ 0x5A5A);
}

const core::TerrainMap& oldTerrain()
{
    static const std::unique_ptr<core::TerrainMap> terrain = [] {
        auto made = std::make_unique<core::TerrainMap>();
        made->width = oldWidth;
        made->height = oldHeight;
        for (int y = 0; y < core::TerrainGrid::side; ++y)
            for (int x = 0; x < core::TerrainGrid::side; ++x)
                made->cells(x, y) = oldCell(x, y);
        return made;
    }();
    return *terrain;
}

bool sameCells(const core::TerrainMap& a, const core::TerrainMap& b)
{
    return std::memcmp(a.cells.row(0), b.cells.row(0), cellCount * sizeof(std::int16_t)) == 0;
}

// Whether every grid cell outside the rectangle still holds its old number.
bool outsideKept(const core::TerrainMap& terrain)
{
    const int width = int(std::clamp<std::int64_t>(terrain.width, 0, core::TerrainGrid::side));
    const int height = int(std::clamp<std::int64_t>(terrain.height, 0, core::TerrainGrid::side));
    const std::size_t rowBytes = core::TerrainGrid::side * sizeof(std::int16_t);
    for (int y = 0; y < height; ++y) {
        const std::size_t keptFrom = std::size_t(width) * sizeof(std::int16_t);
        if (std::memcmp(reinterpret_cast<const char*>(terrain.cells.row(y)) + keptFrom,
                reinterpret_cast<const char*>(oldTerrain().cells.row(y)) + keptFrom, rowBytes - keptFrom) != 0)
            return false;
    }
    return height == core::TerrainGrid::side
        || std::memcmp(terrain.cells.row(height), oldTerrain().cells.row(height), rowBytes * std::size_t(core::TerrainGrid::side - height)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static core::TerrainMap terrain;
    terrain = oldTerrain();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const core::TerrainFileRead read = core::parseTerrain(bytes, terrain);
    if (read.parse == core::TerrainParse::noHeader) {
        require(terrain.width == oldWidth && terrain.height == oldHeight, "a file without header keeps the size");
        require(sameCells(terrain, oldTerrain()), "a file without header keeps every cell");
        return 0;
    }
    require(outsideKept(terrain), "no cell outside the declared rectangle changes");
    require(read.numbersFound >= 0 && read.numbersFound <= read.cellsDeclared, "no more numbers found than cells declared");

    // Writing a whole rectangle is cheap only when it is small.
    if (core::terrainFitsGrid(terrain) && terrain.width > 0 && terrain.height > 0
        && std::int64_t(terrain.width) * terrain.height <= 4096) {
        static core::TerrainMap again;
        again = oldTerrain();
        const std::string written = core::formatTerrain(terrain);
        const core::TerrainFileRead reread = core::parseTerrain(written, again);
        require(reread.parse == core::TerrainParse::ok, "a written terrain has its header");
        require(!reread.isShort(), "a written terrain has a number for every cell");
        require(again.width == terrain.width && again.height == terrain.height, "a written terrain keeps its size");
        for (int y = 0; y < terrain.height; ++y)
            for (int x = 0; x < terrain.width; ++x)
                require(again.cells(x, y) == terrain.cells(x, y), "a written terrain keeps its cells");
    }
    return 0;
}
