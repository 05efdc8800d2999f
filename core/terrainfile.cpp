#include "terrainfile.h"

#include "textrecords.h"

#include <algorithm>
#include <limits>

namespace core {
namespace {

bool fitsTexture(std::int32_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// Once the file has no number left every later read fails, so each remaining cell of
// the rectangle inside the grid receives the last number read.
void fillRemaining(TerrainMap& terrain, std::int32_t fromX, std::int32_t fromY, std::int32_t holding)
{
    if (!fitsTexture(holding))
        return;
    const auto value = std::int16_t(holding);
    const int lastX = int(std::min<std::int64_t>(terrain.width, TerrainGrid::side));
    const int lastY = int(std::min<std::int64_t>(terrain.height, TerrainGrid::side));
    for (int y = fromY; y < lastY; ++y) {
        const int startX = y == fromY ? fromX : 0;
        if (startX < lastX)
            std::fill(terrain.cells.row(y) + startX, terrain.cells.row(y) + lastX, value);
    }
}

int digits(std::int32_t value)
{
    std::int64_t magnitude = value < 0 ? -std::int64_t(value) : value;
    int count = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

// The exact size of the file, so that its bytes are built in one allocation.
std::size_t formattedLength(const TerrainMap& terrain)
{
    std::size_t length = RecordWriter::zoneWidth + 2 + std::size_t(digits(terrain.height)) + 2;
    length += std::size_t(std::max(terrain.height, 0)) * 2;
    const int width = std::min(terrain.width, TerrainGrid::side);
    const int height = std::min(terrain.height, TerrainGrid::side);
    for (int y = 0; y < height; ++y) {
        const std::int16_t* row = terrain.cells.row(y);
        for (int x = 0; x < width; ++x)
            length += std::size_t(2 + digits(row[x]));
    }
    return length;
}

} // namespace

bool terrainFitsGrid(const TerrainMap& terrain)
{
    return terrain.width <= TerrainGrid::side && terrain.height <= TerrainGrid::side;
}

std::string formatTerrain(const TerrainMap& terrain)
{
    RecordWriter writer;
    if (terrainFitsGrid(terrain))
        writer.reserve(formattedLength(terrain));
    writer.integer(terrain.width);
    writer.nextZone();
    writer.integer(terrain.height);
    writer.endLine();
    // A cell beyond the grid repeats the number written before it.
    std::int32_t holding = 0;
    for (std::int32_t y = 0; y < terrain.height; ++y) {
        for (std::int32_t x = 0; x < terrain.width; ++x) {
            if (const auto cell = terrain.cells.at(x, y))
                holding = *cell;
            writer.integer(holding);
        }
        writer.endLine();
    }
    return writer.take();
}

TerrainParse parseTerrain(std::string_view bytes, TerrainMap& terrain)
{
    RecordReader reader(bytes);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!reader.integer(width) || !reader.integer(height))
        return TerrainParse::noHeader;
    terrain.width = width;
    terrain.height = height;

    std::int32_t holding = 0;
    for (std::int32_t y = 0; y < height && y < TerrainGrid::side; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (!reader.integer(holding) && reader.atEnd()) {
                fillRemaining(terrain, x, y, holding);
                return TerrainParse::ok;
            }
            if (x < TerrainGrid::side && fitsTexture(holding))
                terrain.cells(x, y) = std::int16_t(holding);
        }
    }
    return TerrainParse::ok;
}

} // namespace core
