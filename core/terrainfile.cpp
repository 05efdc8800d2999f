#include "terrainfile.h"

#include "fileio.h"
#include "terraincells.h"
#include "textrecords.h"

#include <memory>
#include <stdexcept>
#include <utility>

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
    appendRows(terrain, bytes);
    return bytes;
}

std::optional<FileError> writeTerrainFile(const std::string& path, const TerrainMap& terrain)
{
    return writeFileAtomically(path, formatTerrain(terrain));
}

TerrainFileRead parseTerrain(std::string_view bytes, TerrainMap& terrain)
{
    TerrainNumbers numbers(bytes);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (numbers.next(width) != TerrainNumbers::Field::number || numbers.next(height) != TerrainNumbers::Field::number)
        return {std::nullopt, TerrainParse::noHeader};
    // The cells are read into a copy, which replaces the terrain only once it is whole.
    auto fresh = std::make_unique<TerrainMap>(terrain);
    fresh->width = width;
    fresh->height = height;
    TerrainFileRead read;
    read.numbersFound = readCells(numbers, *fresh);
    read.cellsDeclared = width > 0 && height > 0 ? std::int64_t(width) * height : 0;
    terrain = std::move(*fresh);
    return read;
}

TerrainFileRead readTerrainFile(const std::string& path, TerrainMap& terrain)
{
    std::string bytes;
    if (auto error = readWholeFile(path, bytes))
        return {std::move(error)};
    return parseTerrain(bytes, terrain);
}

} // namespace core
