/*
 * Describes an edit of a map as cells with their codes before and after, so that it can be
 * applied, reverted and merged with a later one. Cells and codes are matched by position: the nth
 * old code belongs to the nth cell, whether the set is a rectangle or a list. The old codes are
 * read from the map when the edit is made, so it must be built before the map changes. An edit
 * that resizes rebuilds the whole grid first and then writes its codes.
 */
#include "mapedit.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Rounds down where C++ division rounds toward zero: -3 by 10 gives -1, so a negative index falls
// in the row above the map and not in row 0.
int floorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

CellRect fillArea(int topLeftIndex, int bottomRightIndex, int cols, int rows)
{
    if (cols <= 0 || rows <= 0)
        return {};
    const int firstRow = floorDiv(topLeftIndex, cols);
    const int lastRow = floorDiv(bottomRightIndex, cols);
    // Columns are taken from the uncut rows. With 10 columns and 5 rows, corners -7 and 25 give
    // rows -1 to 2 and columns 3 to 5; cutting the top to 0 leaves 3 by 3 cells.
    const int firstCol = topLeftIndex - firstRow * cols;
    const int lastCol = bottomRightIndex - lastRow * cols;
    const int top = std::max(firstRow, 0);
    const int bottom = std::min(lastRow, rows - 1);
    if (lastCol < firstCol || bottom < top)
        return {};
    return {firstCol, top, lastCol - firstCol + 1, bottom - top + 1};
}

CellSet CellSet::rectangle(int cols, const CellRect& rect)
{
    CellSet set;
    set.cols_ = cols;
    set.rect_ = rect.width > 0 && rect.height > 0 ? rect : CellRect{};
    return set;
}

CellSet CellSet::list(std::vector<std::uint16_t> cells)
{
    CellSet set;
    set.isList_ = true;
    set.cells_ = std::move(cells);
    return set;
}

CellSet CellSet::ofRuns(int cols, const std::vector<core::CellRun>& runs)
{
    std::vector<std::uint16_t> cells;
    for (const core::CellRun& run : runs)
        for (int x = run.left; x < run.right; ++x)
            cells.push_back(std::uint16_t(run.y * cols + x));
    return list(std::move(cells));
}

int CellSet::size() const
{
    return isList_ ? int(cells_.size()) : rect_.cellCount();
}

int CellSet::at(int n) const
{
    if (isList_)
        return cells_[std::size_t(n)];
    // Goes row by row: in a rectangle 3 wide at left 2, top 1 of a 10-column map, n = 4 is column
    // 3, row 2, index 23.
    return (rect_.top + n / rect_.width) * cols_ + rect_.left + n % rect_.width;
}

std::size_t CellSet::heapBytes() const
{
    return cells_.capacity() * sizeof(std::uint16_t);
}

void CellSet::append(const CellSet& other)
{
    // Joins lists only, since a rectangle keeps nothing in cells_; absorb checks both sides first.
    cells_.insert(cells_.end(), other.cells_.begin(), other.cells_.end());
}

void CodeList::reserve(int count)
{
    text_.reserve(2 * std::size_t(count));
    ends_.reserve(std::size_t(count));
}

void CodeList::add(std::string_view code)
{
    text_ += code;
    // Each entry is where a code stops in the joined text: "00" and "1A" give "001A" with ends 2
    // and 4, so codes may differ in length.
    ends_.push_back(std::uint32_t(text_.size()));
}

void CodeList::append(const CodeList& other)
{
    const auto offset = std::uint32_t(text_.size());
    text_ += other.text_;
    // The other list's ends count from its own text, so they are shifted: after 4 characters here,
    // its end 2 becomes 6.
    for (const std::uint32_t end : other.ends_)
        ends_.push_back(offset + end);
}

std::string_view CodeList::at(int n) const
{
    const std::uint32_t begin = n == 0 ? 0 : ends_[std::size_t(n - 1)];
    return std::string_view(text_).substr(begin, ends_[std::size_t(n)] - begin);
}

std::size_t CodeList::heapBytes() const
{
    // A short text lives inside the string object itself.
    const std::size_t text = text_.capacity() > std::string().capacity() ? text_.capacity() + 1 : 0;
    return text + ends_.capacity() * sizeof(std::uint32_t);
}

namespace {

CodeList codesOf(const MAP& map, const CellSet& cells)
{
    CodeList codes;
    codes.reserve(cells.size());
    for (int n = 0; n < cells.size(); ++n)
        codes.add(map.Item(std::int16_t(cells.at(n)))->Image());
    return codes;
}

} // namespace

MapEdit MapEdit::paint(const MAP& map, CellSet cells, std::string_view code)
{
    MapEdit edit;
    edit.before_ = edit.after_ = {map.Cols(), map.Rows()};
    edit.codesBefore_ = codesOf(map, cells);
    edit.cellsAfter_ = std::move(cells);
    // One code serves all the cells; codeAfter reads entry 0 whatever the cell.
    edit.codesAfter_.add(code);
    return edit;
}

MapEdit MapEdit::paintEach(const MAP& map, CellSet cells, CodeList codes)
{
    if (codes.size() != cells.size())
        throw std::invalid_argument(std::to_string(codes.size()) + " codes for " + std::to_string(cells.size()) + " cells");
    MapEdit edit;
    edit.before_ = edit.after_ = {map.Cols(), map.Rows()};
    edit.codesBefore_ = codesOf(map, cells);
    edit.cellsAfter_ = std::move(cells);
    edit.codesAfter_ = std::move(codes);
    edit.eachOwnCode_ = true;
    return edit;
}

MapEdit MapEdit::blankMap(const MAP& map, std::int16_t cols, std::int16_t rows)
{
    // Refused while the map is still untouched: 200 × 200 makes 40,000 cells, past the reach of a
    // 16-bit index.
    if (int(cols) * int(rows) > 32767)
        throw std::overflow_error(std::to_string(rows) + " × " + std::to_string(cols) + " cells are more than a map holds");
    MapEdit edit;
    edit.before_ = {map.Cols(), map.Rows()};
    edit.after_ = {cols, rows};
    edit.cellsAfter_ = CellSet::rectangle(cols, {0, 0, cols, rows});
    // Comes after the sizes and cellsAfter_ are set, because cellsBefore hands back cellsAfter_
    // when the new map has the old size.
    edit.codesBefore_ = codesOf(map, edit.cellsBefore());
    edit.codesAfter_.add("00");
    return edit;
}

void MapEdit::setSize(MAP& map, Size size)
{
    map.CreateArray(size.rows, size.cols);
    // CreateArray leaves the slots empty; without a tile in each, Item would give null to the code
    // writing the images.
    map.ClearArray();
}

void MapEdit::apply(MAP& map) const
{
    if (resizes())
        setSize(map, after_);
    for (int n = 0; n < cellsAfter_.size(); ++n)
        map.Item(std::int16_t(cellsAfter_.at(n)))->setImage(std::string(codeAfter(n)));
}

void MapEdit::revert(MAP& map) const
{
    const auto giveCodesBefore = [&](const CellSet& cells) {
        for (int n = 0; n < cells.size(); ++n)
            map.Item(std::int16_t(cells.at(n)))->setImage(std::string(codesBefore_.at(n)));
    };
    if (!resizes())
        return giveCodesBefore(cellsAfter_);
    setSize(map, before_);
    giveCodesBefore(cellsBefore());
}

bool MapEdit::absorb(const MapEdit& later)
{
    // A shared code must be the same in both edits, as there is room for only one: painting "01"
    // cannot join painting "00". Nothing is altered before this test passes.
    if (resizes() || later.resizes() || !(later.before_ == after_) || later.eachOwnCode_ != eachOwnCode_
        || (!eachOwnCode_ && later.codesAfter_.at(0) != codesAfter_.at(0)) || !cellsAfter_.isList() || !later.cellsAfter_.isList())
        return false;
    cellsAfter_.append(later.cellsAfter_);
    codesBefore_.append(later.codesBefore_);
    if (eachOwnCode_)
        codesAfter_.append(later.codesAfter_);
    return true;
}

bool MapEdit::changesNothing() const
{
    if (resizes())
        return false;
    for (int n = 0; n < cellsAfter_.size(); ++n)
        if (codesBefore_.at(n) != codeAfter(n))
            return false;
    return true;
}

std::string_view MapEdit::codeAfter(int n) const
{
    return codesAfter_.at(eachOwnCode_ ? n : 0);
}

// A resize replaces every cell, so the old map's full rectangle is needed to restore it, in the
// order in which blankMap read the codes.
CellSet MapEdit::cellsBefore() const
{
    return resizes() ? CellSet::rectangle(before_.cols, {0, 0, before_.cols, before_.rows}) : cellsAfter_;
}

std::size_t MapEdit::bytes() const
{
    return sizeof(MapEdit) + cellsAfter_.heapBytes() + codesBefore_.heapBytes() + codesAfter_.heapBytes();
}
