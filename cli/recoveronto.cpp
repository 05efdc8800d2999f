#include "recoveronto.h"

#include "filemessages.h"
#include "journalfiles.h"

#include "fileio.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "terrainfile.h"
#include "terrainjournal.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

std::string textOf(const Size& size)
{
    return std::to_string(size.width) + " × " + std::to_string(size.height);
}
std::string textOf(std::int16_t number)
{
    return std::to_string(number);
}
// A map cell's code, or none where a map of that size has no cell.
std::string textOf(const std::optional<std::string>& code)
{
    return code ? *code : "no cell";
}

// What the file gets at a place: the edits' value where the file holds what they began
// from, else its own, told in `kept` when the edits changed the place.
template <class Value>
Value merged(const Value& before, const Value& after, const Value& file, const std::string& place, std::vector<std::string>& kept)
{
    if (before == after)
        return file;
    if (file == before || file == after)
        return after;
    kept.push_back(place + textOf(file) + ", while the journal's edits began from " + textOf(before) + ": it keeps " + textOf(file)
        + ", not the journal's " + textOf(after));
    return file;
}

std::string cellPlace(int x, int y)
{
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds ";
}

Size sizeOf(const core::TerrainMap& terrain)
{
    return {terrain.width, terrain.height};
}
Size sizeOf(const MAP& map)
{
    return {map.Cols(), map.Rows()};
}

std::optional<std::string> codeAt(const MAP& map, int column, int row)
{
    if (column >= map.Cols() || row >= map.Rows())
        return std::nullopt;
    return map.Item(std::int16_t(row * map.Cols() + column))->Image();
}

// A map the edits fit: blank, of the size the first record's edit was made on. A first
// record without an edit stops the replay whatever the map.
std::shared_ptr<MAP> scratchMapFor(const core::JournalRecord* first)
{
    std::shared_ptr<MAP> map = parseMap("1\r\n1\r\n00\r\n").map;
    if (first && !first->edit.empty())
        if (const std::optional<MapEdit> edit = decodeMapEdit(first->edit))
            MapEdit::blankMap(*map, edit->sizeBefore().cols, edit->sizeBefore().rows).apply(*map);
    return map;
}

} // namespace

std::string recoverTerrainOnto(core::JournalReader& reader, const std::string& onto, std::string_view ontoBytes, const std::string& out,
    RecoveredOnto& recovered)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    if (!core::parseTerrain(ontoBytes, *terrain).loaded())
        return onto + " holds no terrain: it does not begin with the width and the height";
    auto before = std::make_unique<core::TerrainMap>();
    auto after = std::make_unique<core::TerrainMap>();
    recovered.replay = core::replayChanges<core::TerrainJournalEdits>([&reader] { return reader.next(); }, *before, *after);
    if (const std::string failure = readFailure(reader); !failure.empty())
        return failure;

    const Size size = merged(sizeOf(*before), sizeOf(*after), sizeOf(*terrain), "its size is ", recovered.kept);
    terrain->width = size.width;
    terrain->height = size.height;
    for (int y = 0; y < std::min<int>(size.height, core::TerrainGrid::side); ++y)
        for (int x = 0; x < std::min<int>(size.width, core::TerrainGrid::side); ++x)
            terrain->cells(x, y) = merged(before->cells(x, y), after->cells(x, y), terrain->cells(x, y), cellPlace(x, y), recovered.kept);
    if (!core::terrainFitsGrid(*terrain))
        return "the recovered terrain declares " + textOf(size) + " cells, more than the grid of 1001 × 1001";
    if (const auto error = core::writeTerrainFile(out, *terrain))
        return describeWrite(*error);
    return {};
}

std::string recoverMapOnto(core::JournalReader& reader, const std::string& onto, std::string_view ontoBytes, const std::string& out,
    RecoveredOnto& recovered)
{
    const MapFileRead read = parseMap(ontoBytes);
    if (!read.map)
        return onto + " holds no tile map: " + read.error;
    const core::JournalRecord* first = reader.next();
    const std::shared_ptr<MAP> before = scratchMapFor(first);
    const std::shared_ptr<MAP> after = scratchMapFor(first);
    const auto nextRecord = [&reader, &first] { return first ? std::exchange(first, nullptr) : reader.next(); };
    recovered.replay = core::replayChanges<MapJournalEdits>(nextRecord, *before, *after);
    if (const std::string failure = readFailure(reader); !failure.empty())
        return failure;

    const Size size = merged(sizeOf(*before), sizeOf(*after), sizeOf(*read.map), "its size is ", recovered.kept);
    // The cells are set in a map of the size they end with, the file's own when it keeps it.
    const std::shared_ptr<MAP> result = size == sizeOf(*read.map) ? read.map : after;
    std::vector<std::string> codes;
    for (int row = 0; row < size.height; ++row)
        for (int column = 0; column < size.width; ++column) {
            const std::optional<std::string> file = codeAt(*read.map, column, row);
            const std::optional<std::string> code = merged(codeAt(*before, column, row), codeAt(*after, column, row), file,
                cellPlace(column, row), recovered.kept);
            // A cell the edits removed stays where the file keeps its size.
            codes.push_back(code ? *code : *file);
        }
    for (std::size_t cell = 0; cell < codes.size(); ++cell)
        result->Item(std::int16_t(cell))->setImage(codes[cell]);
    if (const auto error = core::writeFileAtomically(out, formatMap(*result)))
        return describeWrite(*error);
    return {};
}
