#include "terrainfile.h"

#include "fileio.h"
#include "plainterrain.h"
#include "terraincells.h"
#include "textrecords.h"

#include <algorithm>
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

// The header, then the rows in the file's form a few at a time, in one buffer that stays
// in the processor's caches.
class TerrainPieces {
public:
    explicit TerrainPieces(const TerrainMap& terrain)
        : terrain_(terrain)
        , header_(headerOf(terrain))
        , rowRoom_(rowRoom(terrain))
        , room_(std::max(filePieceBytes, rowRoom_))
        , buffer_(std::make_unique<char[]>(room_))
    {
    }

    // The most bytes the pieces take in all.
    std::size_t mostBytes() const { return header_.size() + std::size_t(std::max(terrain_.height, 0)) * rowRoom_; }

    std::string_view next()
    {
        if (!headerGiven_) {
            headerGiven_ = true;
            return header_;
        }
        char* out = buffer_.get();
        while (row_ < terrain_.height && std::size_t(out - buffer_.get()) + rowRoom_ <= room_)
            out = writeRow(terrain_, row_++, out);
        return {buffer_.get(), std::size_t(out - buffer_.get())};
    }

private:
    const TerrainMap& terrain_;
    const std::string header_;
    bool headerGiven_ = false;
    const std::size_t rowRoom_;
    const std::size_t room_;
    std::unique_ptr<char[]> buffer_;
    int row_ = 0;
};

} // namespace

std::string formatTerrain(const TerrainMap& terrain)
{
    TerrainPieces pieces(terrain);
    std::string bytes;
    bytes.reserve(pieces.mostBytes());
    for (std::string_view piece = pieces.next(); !piece.empty(); piece = pieces.next())
        bytes += piece;
    return bytes;
}

std::optional<FileError> writeTerrainFile(const std::string& path, const TerrainMap& terrain)
{
    TerrainPieces pieces(terrain);
    return writeFileAtomically(path, [&] { return pieces.next(); });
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
