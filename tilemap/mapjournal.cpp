#include "mapjournal.h"

#include "journalbytes.h"

namespace {

using core::ByteReader;
using core::ByteWriter;

void putSize(ByteWriter& out, MapEdit::Size size)
{
    out.put(size.cols);
    out.put(size.rows);
}

MapEdit::Size getSize(ByteReader& in)
{
    MapEdit::Size size;
    size.cols = in.get<std::int16_t>();
    size.rows = in.get<std::int16_t>();
    if (size.cols < 0 || size.rows < 0 || int(size.cols) * int(size.rows) > 32767)
        in.fail();
    return size;
}

void putCells(ByteWriter& out, const CellSet& cells)
{
    out.put(std::uint8_t(cells.isList()));
    if (cells.isList()) {
        out.put(std::uint32_t(cells.size()));
        for (int n = 0; n < cells.size(); ++n)
            out.put(std::uint16_t(cells.at(n)));
        return;
    }
    out.put(std::int32_t(cells.cols()));
    for (const int side : {cells.rect().left, cells.rect().top, cells.rect().width, cells.rect().height})
        out.put(std::int32_t(side));
}

// The cells of a map of `size`, each one of its cells.
CellSet getCells(ByteReader& in, MapEdit::Size size)
{
    const int cellCount = int(size.cols) * int(size.rows);
    const auto isList = in.get<std::uint8_t>();
    if (isList > 1)
        in.fail();
    if (isList == 1) {
        const auto count = in.get<std::uint32_t>();
        if (!in.holds(count, sizeof(std::uint16_t)))
            return CellSet::list({});
        std::vector<std::uint16_t> cells(count);
        for (std::uint16_t& cell : cells)
            if ((cell = in.get<std::uint16_t>()) >= cellCount)
                in.fail();
        return CellSet::list(std::move(cells));
    }
    const auto cols = in.get<std::int32_t>();
    CellRect rect;
    for (int* side : {&rect.left, &rect.top, &rect.width, &rect.height})
        *side = in.get<std::int32_t>();
    const bool empty = rect.width <= 0 || rect.height <= 0;
    if (cols != size.cols
        || (!empty && (rect.left < 0 || rect.top < 0 || rect.width > cols - rect.left || rect.height > size.rows - rect.top)))
        in.fail();
    return CellSet::rectangle(cols, rect);
}

} // namespace

// The sizes before and after, the cells after, the cells before when they differ, the
// code of each cell before and the one code they all get.
std::string encodeMapEdit(const MapEdit& edit)
{
    ByteWriter out;
    putSize(out, edit.before_);
    putSize(out, edit.after_);
    putCells(out, edit.cellsAfter_);
    if (edit.resizes())
        putCells(out, edit.cellsBefore_);
    out.put(std::uint32_t(edit.codesBefore_.size()));
    for (int n = 0; n < edit.codesBefore_.size(); ++n)
        out.putText(edit.codesBefore_.at(n));
    out.putText(edit.codeAfter_);
    return std::move(out.bytes());
}

std::optional<MapEdit> decodeMapEdit(std::string_view bytes)
{
    ByteReader in(bytes);
    MapEdit edit;
    edit.before_ = getSize(in);
    edit.after_ = getSize(in);
    edit.cellsAfter_ = getCells(in, edit.after_);
    if (in.ok() && edit.resizes())
        edit.cellsBefore_ = getCells(in, edit.before_);
    const auto codes = in.get<std::uint32_t>();
    if (!in.ok() || codes != std::uint32_t(edit.cellsBefore().size()) || !in.holds(codes, sizeof(std::uint32_t)))
        return std::nullopt;
    edit.codesBefore_.reserve(int(codes));
    for (std::uint32_t n = 0; n < codes; ++n)
        edit.codesBefore_.add(in.getText());
    edit.codeAfter_ = in.getText();
    if (!in.atEnd())
        return std::nullopt;
    return edit;
}

std::optional<MapEdit> MapJournalEdits::decode(std::string_view bytes, const MAP& map)
{
    std::optional<MapEdit> edit = decodeMapEdit(bytes);
    if (edit && !(edit->sizeBefore() == MapEdit::Size{map.Cols(), map.Rows()}))
        return std::nullopt;
    return edit;
}

std::optional<MapEdit> MapJournalEdits::decodeDone(std::string_view bytes, const MAP& map)
{
    std::optional<MapEdit> edit = decodeMapEdit(bytes);
    if (edit && !(edit->sizeAfter() == MapEdit::Size{map.Cols(), map.Rows()}))
        return std::nullopt;
    return edit;
}
