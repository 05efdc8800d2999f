#include "terrainfile.h"

#include "textrecords.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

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

// The exact size of the file, so that its bytes are written in one allocation.
std::size_t formattedLength(const TerrainMap& terrain, std::size_t headerLength)
{
    std::size_t length = headerLength + std::size_t(std::max(terrain.height, 0)) * 2;
    for (int y = 0; y < terrain.height; ++y) {
        const std::int16_t* row = terrain.cells.row(y);
        for (int x = 0; x < terrain.width; ++x)
            length += std::size_t(2 + digits(row[x]));
    }
    return length;
}

// A cell in the integer form: space or minus, the digits, a space.
char* writeCell(char* out, std::int16_t value)
{
    *out++ = value < 0 ? '-' : ' ';
    out = std::to_chars(out, out + 6, value < 0 ? -std::int32_t(value) : std::int32_t(value)).ptr;
    *out++ = ' ';
    return out;
}

} // namespace

bool terrainFitsGrid(const TerrainMap& terrain)
{
    return terrain.width <= TerrainGrid::side && terrain.height <= TerrainGrid::side;
}

std::string formatTerrain(const TerrainMap& terrain)
{
    if (!terrainFitsGrid(terrain))
        throw std::invalid_argument("the terrain reaches beyond the grid");
    RecordWriter header;
    header.integer(terrain.width);
    header.nextZone();
    header.integer(terrain.height);
    header.endLine();
    std::string bytes = header.take();
    const std::size_t headerLength = bytes.size();
    bytes.resize(formattedLength(terrain, headerLength));
    char* out = bytes.data() + headerLength;
    for (std::int32_t y = 0; y < terrain.height; ++y) {
        const std::int16_t* row = terrain.cells.row(y);
        for (std::int32_t x = 0; x < terrain.width; ++x)
            out = writeCell(out, row[x]);
        *out++ = '\r';
        *out++ = '\n';
    }
    return bytes;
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
