#include "terrainjournal.h"

#include "journalbytes.h"

namespace core {
namespace {

bool inGrid(std::int64_t start, std::int64_t length)
{
    return start >= 0 && length >= 0 && start + length <= TerrainGrid::side;
}

// Where the edit at the start of `bytes` ends, from the counts it gives; nothing when
// the bytes are too short to tell.
std::optional<std::size_t> terrainEditLength(std::string_view bytes)
{
    ByteReader in(bytes);
    for (int i = 0; i < 6; ++i)
        in.get<std::int32_t>();
    const auto width = in.get<std::int32_t>();
    const auto height = in.get<std::int32_t>();
    if (!in.ok() || !inGrid(0, width) || !inGrid(0, height))
        return std::nullopt;
    const std::size_t numbers = 2 * std::size_t(width) * std::size_t(height) * sizeof(std::int16_t);
    const std::size_t cellsAt = 8 * sizeof(std::int32_t) + numbers;
    if (bytes.size() < cellsAt + sizeof(std::uint32_t))
        return std::nullopt;
    ByteReader count(bytes.substr(cellsAt));
    return cellsAt + sizeof(std::uint32_t) + std::size_t(count.get<std::uint32_t>()) * 12;
}

} // namespace

std::string encodeTerrainStep(const TerrainEdit& edit, const ProjectIdentity* project)
{
    std::string bytes = encodeTerrainEdit(edit);
    if (project)
        bytes += encodeProjectIdentity(*project);
    return bytes;
}

std::optional<TerrainStep> decodeTerrainStep(std::string_view bytes)
{
    const std::optional<std::size_t> length = terrainEditLength(bytes);
    if (!length || *length > bytes.size())
        return std::nullopt;
    std::optional<TerrainEdit> edit = decodeTerrainEdit(bytes.substr(0, *length));
    if (!edit)
        return std::nullopt;
    TerrainStep step{std::move(*edit), std::nullopt};
    if (*length == bytes.size())
        return step;
    if (!(step.project = decodeProjectIdentity(bytes.substr(*length))))
        return std::nullopt;
    return step;
}

// The sizes before and after, the rectangle and its numbers before and after, then the
// single cells, each with its numbers.
std::string encodeTerrainEdit(const TerrainEdit& edit)
{
    ByteWriter out;
    const TerrainEdit::Rectangle& rectangle = edit.rectangle_;
    out.bytes().reserve(4 * 8 + 4 * edit.before_.size() + 4 + 12 * edit.cells_.size());
    for (const TerrainEdit::Size& size : {edit.sizeBefore_, edit.sizeAfter_}) {
        out.put(size.width);
        out.put(size.height);
    }
    for (const int side : {rectangle.left, rectangle.top, rectangle.width, rectangle.height})
        out.put(std::int32_t(side));
    out.putAll(std::span<const std::int16_t>(edit.before_));
    out.putAll(std::span<const std::int16_t>(edit.after_));
    out.put(std::uint32_t(edit.cells_.size()));
    for (const TerrainEdit::CellChange& change : edit.cells_) {
        out.put(change.x);
        out.put(change.y);
        out.put(change.before);
        out.put(change.after);
    }
    return std::move(out.bytes());
}

std::optional<TerrainEdit> decodeTerrainEdit(std::string_view bytes)
{
    ByteReader in(bytes);
    TerrainEdit edit;
    for (TerrainEdit::Size* size : {&edit.sizeBefore_, &edit.sizeAfter_}) {
        size->width = in.get<std::int32_t>();
        size->height = in.get<std::int32_t>();
    }
    TerrainEdit::Rectangle& rectangle = edit.rectangle_;
    for (int* side : {&rectangle.left, &rectangle.top, &rectangle.width, &rectangle.height})
        *side = in.get<std::int32_t>();
    if (!inGrid(rectangle.left, rectangle.width) || !inGrid(rectangle.top, rectangle.height))
        return std::nullopt;
    const std::size_t area = std::size_t(rectangle.width) * std::size_t(rectangle.height);
    if (!in.holds(2 * std::uint64_t(area), sizeof(std::int16_t)))
        return std::nullopt;
    for (std::vector<std::int16_t>* numbers : {&edit.before_, &edit.after_}) {
        numbers->resize(area);
        for (std::int16_t& number : *numbers)
            number = in.get<std::int16_t>();
    }
    const auto cells = in.get<std::uint32_t>();
    if (!in.holds(cells, 12))
        return std::nullopt;
    edit.cells_.resize(cells);
    for (TerrainEdit::CellChange& change : edit.cells_) {
        change.x = in.get<std::int32_t>();
        change.y = in.get<std::int32_t>();
        change.before = in.get<std::int16_t>();
        change.after = in.get<std::int16_t>();
        if (!TerrainGrid::contains(change.x, change.y))
            return std::nullopt;
    }
    if (!in.atEnd())
        return std::nullopt;
    return edit;
}

} // namespace core
