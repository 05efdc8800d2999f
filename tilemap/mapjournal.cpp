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
    // The same limit as for a new map, multiplied as int so that the product cannot overflow. A
    // side of 0 passes, for a map without cells.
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
    // A rectangle is stored as the map's width and its four sides, however many cells it covers.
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
        // Tested before the vector is made, so that a damaged count cannot ask for gigabytes of
        // memory.
        if (!in.holds(count, sizeof(std::uint16_t)))
            return CellSet::list({});
        std::vector<std::uint16_t> cells(count);
        // Each index must lie inside the map of the given size, because apply and revert use it
        // without a check.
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
    // Subtracting from the map's size avoids the overflow that left + width could have with
    // damaged values; the sign tests run first. With 10 columns, left 8 and width 3 fail, as 3 >
    // 10 - 8.
    if (cols != size.cols
        || (!empty && (rect.left < 0 || rect.top < 0 || rect.width > cols - rect.left || rect.height > size.rows - rect.top)))
        in.fail();
    return CellSet::rectangle(cols, rect);
}

bool sameCells(const CellSet& a, const CellSet& b)
{
    return !a.isList() && !b.isList() && a.cols() == b.cols() && a.rect() == b.rect();
}

void putCodes(ByteWriter& out, const CodeList& codes)
{
    out.put(std::uint32_t(codes.size()));
    for (int n = 0; n < codes.size(); ++n)
        out.putText(codes.at(n));
}

// `count` codes; nothing read unless the bytes hold that many.
CodeList getCodes(ByteReader& in, int count)
{
    CodeList codes;
    const auto given = in.get<std::uint32_t>();
    if (!in.ok() || given != std::uint32_t(count) || !in.holds(given, sizeof(std::uint32_t))) {
        in.fail();
        return codes;
    }
    codes.reserve(count);
    for (std::uint32_t n = 0; n < given; ++n)
        codes.add(in.getText());
    return codes;
}

// An edit that gives each cell its own code begins with this where the other form has
// the width before, which is never negative, so that every journal written before such
// edits reads as it did.
constexpr std::int16_t eachOwnCodeForm = -1;

} // namespace

// The sizes before and after, the cells after, the cells before when they differ, the
// code of each cell before and the one code they all get; or, for each cell its own,
// the form's mark, the same up to the codes before, then the code of each cell after.
std::string encodeMapEdit(const MapEdit& edit)
{
    ByteWriter out;
    if (edit.eachOwnCode_)
        out.put(eachOwnCodeForm);
    putSize(out, edit.before_);
    putSize(out, edit.after_);
    putCells(out, edit.cellsAfter_);
    if (edit.resizes())
        putCells(out, edit.cellsBefore());
    putCodes(out, edit.codesBefore_);
    if (edit.eachOwnCode_)
        putCodes(out, edit.codesAfter_);
    else
        out.putText(edit.codesAfter_.at(0));
    return std::move(out.bytes());
}

std::optional<MapEdit> decodeMapEdit(std::string_view bytes)
{
    ByteReader in(bytes);
    MapEdit edit;
    ByteReader form = in;
    if (form.get<std::int16_t>() == eachOwnCodeForm) {
        in = form;
        edit.eachOwnCode_ = true;
    }
    edit.before_ = getSize(in);
    edit.after_ = getSize(in);
    edit.cellsAfter_ = getCells(in, edit.after_);
    // A resize lists every cell before it, as the rectangle of the map.
    if (in.ok() && edit.resizes() && !sameCells(getCells(in, edit.before_), edit.cellsBefore()))
        in.fail();
    if (!in.ok())
        return std::nullopt;
    edit.codesBefore_ = getCodes(in, edit.cellsBefore().size());
    // A resize gives every cell "00"; one code a cell is for painting alone.
    if (edit.eachOwnCode_ && edit.resizes())
        in.fail();
    if (edit.eachOwnCode_)
        edit.codesAfter_ = getCodes(in, edit.cellsAfter_.size());
    else
        edit.codesAfter_.add(in.getText());
    if (!in.atEnd())
        return std::nullopt;
    return edit;
}

std::optional<MapEdit> MapJournalEdits::decode(std::string_view bytes, const MAP& map)
{
    std::optional<MapEdit> edit = decodeMapEdit(bytes);
    // The cells were checked only against the edit's own sizes. On a map of another size the
    // indexes would name other cells, or none, so such an edit is refused.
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
