#include "terrainfile.h"

#include "fileio.h"
#include "largeblock.h"
#include "terraincells.h"
#include "textrecords.h"

#include <vector>
#include <stdexcept>

namespace core {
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

// The bytes of a terrain file, in pieces: the header, then the rows' bands.
struct TerrainBytes {
    explicit TerrainBytes(const TerrainMap& terrain)
        : header(headerOf(terrain))
        , rows(terrain)
        , room(largeArray<char>(rows.room()))
        , pieces(rows.write(room.get()))
    {
        pieces.insert(pieces.begin(), header);
    }

    const std::string header;
    const RowBands rows;
    const LargeArray<char> room;
    std::vector<std::string_view> pieces;
};

// The size the header declares, and where the cells begin.
struct Header {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t cellsFrom = 0;
};

std::optional<Header> readHeader(std::string_view bytes)
{
    RecordReader reader(bytes);
    Header header;
    if (!reader.integer(header.width) || !reader.integer(header.height))
        return std::nullopt;
    header.cellsFrom = reader.position();
    return header;
}

// A large file's header lies in its first bytes, unless a great many blanks come first.
constexpr std::size_t headerBytes = 4096;

} // namespace

bool terrainFitsGrid(const TerrainMap& terrain)
{
    return terrain.width <= TerrainGrid::side && terrain.height <= TerrainGrid::side;
}

std::string formatTerrain(const TerrainMap& terrain)
{
    const TerrainBytes file(terrain);
    std::string bytes;
    for (const std::string_view piece : file.pieces)
        bytes += piece;
    return bytes;
}

std::optional<FileError> writeTerrainFile(const std::string& path, const TerrainMap& terrain)
{
    const TerrainBytes file(terrain);
    return writeFileAtomically(path, file.pieces);
}

TerrainParse parseTerrain(std::string_view bytes, TerrainMap& terrain)
{
    const auto header = readHeader(bytes);
    if (!header)
        return TerrainParse::noHeader;
    terrain.width = header->width;
    terrain.height = header->height;
    const std::string_view cells = bytes.substr(header->cellsFrom);
    if (cells.size() < bandedBytes || terrain.width <= 0 || terrain.height <= 0
        || readCellsInBands(CellText(cells), terrain) != BandedRead::done)
        readCellsInOrder(cells, terrain);
    return TerrainParse::ok;
}

TerrainFileRead readTerrainFile(const std::string& path, TerrainMap& terrain)
{
    InputFile file;
    if (auto error = file.open(path))
        return {error};
    if (file.size() >= bandedBytes + headerBytes) {
        std::string head(headerBytes, '\0');
        const auto got = file.readAt(0, head.data(), head.size());
        if (!got)
            return {file.error()};
        const auto header = readHeader(std::string_view(head).substr(0, *got));
        // The header must end before the bytes read do, or its height may go on.
        if (header && header->cellsFrom < *got && header->width > 0 && header->height > 0) {
            terrain.width = header->width;
            terrain.height = header->height;
            switch (readCellsInBands(CellText(file, header->cellsFrom), terrain)) {
            case BandedRead::done:
                return {};
            case BandedRead::unreadable:
                return {file.error()};
            case BandedRead::notPlain:
                break;
            }
        }
    }
    std::string bytes;
    if (auto error = file.readAll(bytes))
        return {error};
    return {std::nullopt, parseTerrain(bytes, terrain)};
}

} // namespace core
