#include "terrainfile.h"

#include "fileio.h"
#include "largeblock.h"
#include "plainterrain.h"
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

namespace {

std::string headerOf(const TerrainMap& terrain)
{
    if (!terrainFitsGrid(terrain))
        throw std::invalid_argument("the terrain reaches beyond the grid");
    RecordWriter header;
    header.integer(terrain.width);
    header.nextZone();
    header.integer(terrain.height);
    header.endLine();
    return header.take();
}

// The rows in the file's form, written once into room made for their longest form. The
// room is never filled beforehand, so that the memory past their end is never touched.
class RowBytes {
public:
    explicit RowBytes(const TerrainMap& terrain)
        : room_(largeArray<char>(rowsRoom(terrain)))
        , end_(writeRows(terrain, room_.get()))
    {
    }

    std::string_view bytes() const { return {room_.get(), std::size_t(end_ - room_.get())}; }

private:
    LargeArray<char> room_;
    const char* end_;
};

} // namespace

std::string formatTerrain(const TerrainMap& terrain)
{
    std::string bytes = headerOf(terrain);
    bytes += RowBytes(terrain).bytes();
    return bytes;
}

std::optional<FileError> writeTerrainFile(const std::string& path, const TerrainMap& terrain)
{
    const std::string header = headerOf(terrain);
    const RowBytes rows(terrain);
    const std::string_view pieces[] = {header, rows.bytes()};
    return writeFileAtomically(path, pieces);
}

namespace {

// Reads the header, then the cells into `terrain`; without a header nothing changes.
TerrainFileRead readTerrain(TerrainText& text, TerrainMap& terrain, CellRepairs* repairs = nullptr)
{
    TerrainNumbers numbers(text);
    std::int32_t width = 0;
    std::int32_t height = 0;
    const bool header = numbers.next(width) == TerrainNumbers::Field::number && numbers.next(height) == TerrainNumbers::Field::number;
    if (auto error = text.error())
        return {std::move(error)};
    if (!header)
        return {std::nullopt, TerrainParse::noHeader};
    terrain.width = width;
    terrain.height = height;
    TerrainFileRead read;
    read.numbersFound = readCells(numbers, terrain, repairs);
    if (auto error = text.error())
        return {std::move(error)};
    read.cellsDeclared = width > 0 && height > 0 ? std::int64_t(width) * height : 0;
    return read;
}

} // namespace

TerrainFileRead parseTerrain(std::string_view bytes, TerrainMap& terrain, CellRepairs* repairs)
{
    TerrainText text(bytes);
    return readTerrain(text, terrain, repairs);
}

TerrainFileRead readTerrainFile(const std::string& path, TerrainMap& terrain)
{
    InputFile file;
    if (auto error = file.open(path))
        return {std::move(error)};
    // A file can fail part-way: its cells go into a copy, which replaces the terrain only
    // once every cell is read. Bytes in memory cannot fail once the header is read.
    auto fresh = std::make_unique<TerrainMap>(terrain);
    switch (readPlainTerrain(file, *fresh)) {
    case PlainRead::read: {
        const std::int64_t cells = std::int64_t(fresh->width) * fresh->height;
        terrain = std::move(*fresh);
        return {std::nullopt, TerrainParse::ok, cells, cells};
    }
    case PlainRead::failed:
        return {file.error()};
    case PlainRead::notPlain:
        *fresh = terrain;
        break;
    }
    TerrainText text(file);
    TerrainFileRead read = readTerrain(text, *fresh);
    if (read.loaded())
        terrain = std::move(*fresh);
    return read;
}

} // namespace core
