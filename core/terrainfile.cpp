#include "terrainfile.h"

#include "terraincells.h"
#include "textrecords.h"

#include <stdexcept>

namespace core {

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
    writeRowsInBands(terrain, bytes);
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
    const std::string_view cells = bytes.substr(reader.position());
    if (cells.size() < bandedBytes || width <= 0 || height <= 0 || !readCellsInBands(cells, terrain))
        readCellsInOrder(cells, terrain);
    return TerrainParse::ok;
}

} // namespace core
