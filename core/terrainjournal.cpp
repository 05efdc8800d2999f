/*
 * Turns terrain edits and steps into bytes and back. After the two sizes, the next number tells
 * the form: -1 for runs, otherwise the rectangle's left side. write and the reading methods must
 * go through the fields in the same order, as nothing in the bytes names them. Reading refuses
 * cells beyond the grid, because redo and undo write there unchecked. A step's identity follows
 * its edit directly, so reading an edit must stop exactly at its end.
 */
#include "terrainjournal.h"

#include "journalbytes.h"

namespace core {
namespace {

bool inGrid(std::int64_t start, std::int64_t length)
{
    // The sum is made in 64 bits, so two large 32-bit numbers cannot wrap around. An empty stretch
    // starting at 1001 passes, which is where ofRectangle clamps one that lies past the grid.
    return start >= 0 && length >= 0 && start + length <= TerrainGrid::side;
}

// A run edit puts this where the rectangle form has its left side, which is never
// negative, so that every journal written before run edits reads as it did.
constexpr std::int32_t runsForm = -1;

} // namespace

std::string encodeTerrainStep(const TerrainEdit& edit, const ProjectIdentity* project)
{
    std::string bytes = encodeTerrainEdit(edit);
    // No mark announces the identity: decodeTerrainStep knows it by the bytes left after the edit.
    if (project)
        bytes += encodeProjectIdentity(*project);
    return bytes;
}

std::optional<TerrainStep> decodeTerrainStep(std::string_view bytes)
{
    ByteReader in(bytes);
    std::optional<TerrainEdit> edit = TerrainEdit::read(in);
    if (!edit)
        return std::nullopt;
    TerrainStep step{std::move(*edit), std::nullopt};
    if (in.atEnd())
        return step;
    // The identity is read from the tail: with 60 of 100 bytes taken by the edit, it starts at
    // byte 60.
    if (!(step.project = decodeProjectIdentity(bytes.substr(bytes.size() - in.remaining()))))
        return std::nullopt;
    return step;
}

std::string encodeTerrainEdit(const TerrainEdit& edit)
{
    ByteWriter out;
    edit.write(out);
    return std::move(out.bytes());
}

std::optional<TerrainEdit> decodeTerrainEdit(std::string_view bytes)
{
    ByteReader in(bytes);
    std::optional<TerrainEdit> edit = TerrainEdit::read(in);
    // Leftover bytes make this fail, so a step with an identity is not taken for a plain edit.
    if (!edit || !in.atEnd())
        return std::nullopt;
    return edit;
}

// The sizes before and after, then either the rectangle, its numbers before and after
// and the single cells, each with its numbers; or the run form's mark, the runs, the
// numbers before of their cells and their numbers after (one a cell, or the one number
// they all get).
void TerrainEdit::write(ByteWriter& out) const
{
    // Room for either form: 32 bytes cover the sizes and the rectangle, and 4 the count of cells.
    // The run form's fixed part, 28 bytes, fits in those 36.
    out.bytes().reserve(4 * 8 + 4 * before_.size() + 4 + 12 * cells_.size() + 12 * runs_.runs.size() + 2 * runs_.before.size()
        + 2 * runs_.after.size());
    for (const Size& size : {sizeBefore_, sizeAfter_}) {
        out.put(size.width);
        out.put(size.height);
    }
    // This form has no place for a rectangle or single cells, so an edit with runs must hold
    // neither.
    if (!runs_.runs.empty()) {
        out.put(runsForm);
        out.put(std::uint32_t(runs_.runs.size()));
        for (const CellRun& run : runs_.runs)
            for (const std::int32_t side : {run.y, run.left, run.right})
                out.put(side);
        out.putAll(std::span<const std::int16_t>(runs_.before));
        // The numbers before need no count, as the runs give it; these do, since there may be just
        // one.
        out.put(std::uint32_t(runs_.after.size()));
        out.putAll(std::span<const std::int16_t>(runs_.after));
        return;
    }
    for (const int side : {rectangle_.left, rectangle_.top, rectangle_.width, rectangle_.height})
        out.put(std::int32_t(side));
    // Neither list has a count: reading takes width × height numbers for each.
    out.putAll(std::span<const std::int16_t>(before_));
    out.putAll(std::span<const std::int16_t>(after_));
    out.put(std::uint32_t(cells_.size()));
    for (const CellChange& change : cells_) {
        out.put(change.x);
        out.put(change.y);
        out.put(change.before);
        out.put(change.after);
    }
}

std::optional<TerrainEdit> TerrainEdit::read(ByteReader& in)
{
    TerrainEdit edit;
    for (Size* size : {&edit.sizeBefore_, &edit.sizeAfter_}) {
        size->width = in.get<std::int32_t>();
        size->height = in.get<std::int32_t>();
    }
    const auto left = in.get<std::int32_t>();
    const bool read = left == runsForm ? edit.readRuns(in) : edit.readRectangleAndCells(left, in);
    if (!read || !in.ok())
        return std::nullopt;
    return edit;
}

bool TerrainEdit::readRuns(ByteReader& in)
{
    const auto runs = in.get<std::uint32_t>();
    // A run edit has cells: without any, it is written in the other form.
    if (runs == 0 || !in.holds(runs, 3 * sizeof(std::int32_t)))
        return false;
    runs_.runs.resize(runs);
    std::uint64_t cells = 0;
    for (CellRun& run : runs_.runs) {
        for (std::int32_t* side : {&run.y, &run.left, &run.right})
            *side = in.get<std::int32_t>();
        // The length is taken in 64 bits before the check. A run from 5 to 5 is refused as empty,
        // and one from 5 to 3 for its negative length.
        if (!inGrid(run.y, 1) || !inGrid(run.left, std::int64_t(run.right) - run.left) || run.right == run.left)
            return false;
        cells += std::uint64_t(run.right - run.left);
    }
    if (!in.holds(cells, sizeof(std::int16_t)))
        return false;
    runs_.before.resize(cells);
    for (std::int16_t& number : runs_.before)
        number = in.get<std::int16_t>();
    const auto after = in.get<std::uint32_t>();
    // For 5 cells, only 5 numbers or 1 will do: with another count, writeRunsAfter would not find
    // one number for each cell.
    if ((after != cells && after != 1) || !in.holds(after, sizeof(std::int16_t)))
        return false;
    runs_.after.resize(after);
    for (std::int16_t& number : runs_.after)
        number = in.get<std::int16_t>();
    return true;
}

bool TerrainEdit::readRectangleAndCells(std::int32_t left, ByteReader& in)
{
    rectangle_.left = left;
    for (int* side : {&rectangle_.top, &rectangle_.width, &rectangle_.height})
        *side = in.get<std::int32_t>();
    if (!inGrid(rectangle_.left, rectangle_.width) || !inGrid(rectangle_.top, rectangle_.height))
        return false;
    // Both sides are at most 1001 by now, so the product is at most 1002001.
    const std::size_t area = std::size_t(rectangle_.width) * std::size_t(rectangle_.height);
    if (!in.holds(2 * std::uint64_t(area), sizeof(std::int16_t)))
        return false;
    for (std::vector<std::int16_t>* numbers : {&before_, &after_}) {
        numbers->resize(area);
        for (std::int16_t& number : *numbers)
            number = in.get<std::int16_t>();
    }
    const auto cells = in.get<std::uint32_t>();
    // A single cell takes 12 bytes: two coordinates of 4 and two numbers of 2.
    if (!in.holds(cells, 12))
        return false;
    cells_.resize(cells);
    for (CellChange& change : cells_) {
        change.x = in.get<std::int32_t>();
        change.y = in.get<std::int32_t>();
        change.before = in.get<std::int16_t>();
        change.after = in.get<std::int16_t>();
        if (!TerrainGrid::contains(change.x, change.y))
            return false;
    }
    return true;
}

} // namespace core
