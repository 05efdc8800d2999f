#pragma once

#include "cellregion.h"
#include "map.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A rectangle of map cells, in columns and rows; empty when either side is 0.
struct CellRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int cellCount() const { return width * height; }
    bool operator==(const CellRect&) const = default;
};

// The cells "Fill Selection With" fills on a map `cols` × `rows`: the rectangle between
// the top-left index and the bottom-right index, row by row, less the rows this map
// lacks (a rectangle committed on a larger map). Empty when the bottom-right index
// lies left of or above the top-left one.
CellRect fillArea(int topLeftIndex, int bottomRightIndex, int cols, int rows);

// The cells one edit changes, in the order it lists their codes: a rectangle, kept as
// its four sides, or cells one by one, as a stroke passes them.
class CellSet {
public:
    static CellSet rectangle(int cols, const CellRect& rect);
    static CellSet list(std::vector<std::uint16_t> cells);
    // The cells of `runs` on a map `cols` wide, run by run, as a list: the bucket fill's.
    static CellSet ofRuns(int cols, const std::vector<core::CellRun>& runs);

    int size() const;
    // The index of the n-th cell in the map.
    int at(int n) const;
    bool isList() const { return isList_; }
    // The rectangle's sides and the width of the map it indexes; for a rectangle only.
    const CellRect& rect() const { return rect_; }
    int cols() const { return cols_; }
    // Adds the cells of another list after this list's.
    void append(const CellSet& other);
    // The memory the set keeps beside its own object.
    std::size_t heapBytes() const;

private:
    int cols_ = 0;
    CellRect rect_;
    bool isList_ = false;
    std::vector<std::uint16_t> cells_;
};

// The codes of many cells, side by side in one text.
class CodeList {
public:
    // Room for `count` codes of two characters.
    void reserve(int count);
    void add(std::string_view code);
    void append(const CodeList& other);
    std::string_view at(int n) const;
    int size() const { return int(ends_.size()); }
    // The memory the list keeps beside its own object.
    std::size_t heapBytes() const;

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
};

// One edit of a map: the size it has before and after, the cells it changes and each
// cell's code before and after. Doing the edit gives the map the after state and
// undoing it the before state, whatever happened to other cells in between; cells
// keep their tiles, only the codes change. An edit that resizes lists every cell of
// both sizes.
class MapEdit {
public:
    struct Size {
        std::int16_t cols = 0;
        std::int16_t rows = 0;
        bool operator==(const Size&) const = default;
    };

    // The cells given one code: painting, the rectangle fill, Clear.
    static MapEdit paint(const MAP& map, CellSet cells, std::string_view code);
    // Each cell given its own code, the n-th cell the n-th code: random painting.
    // Throws std::invalid_argument unless there is one code a cell.
    static MapEdit paintEach(const MAP& map, CellSet cells, CodeList codes);
    // A blank map `cols` × `rows`, every cell "00", in place of the map's cells: New.
    // Throws std::overflow_error for more cells than a map holds.
    static MapEdit blankMap(const MAP& map, std::int16_t cols, std::int16_t rows);

    void apply(MAP& map) const;
    void revert(MAP& map) const;

    // Takes in a later edit that paints other cells of the same map with the same
    // code, or each with its own as this one does, as the next cells of a stroke;
    // false, changing nothing, for any other edit.
    bool absorb(const MapEdit& later);

    bool resizes() const { return !(before_ == after_); }
    // Whether every cell keeps its code and the map its size.
    bool changesNothing() const;
    // The code the n-th cell of cellsAfter() gets.
    std::string_view codeAfter(int n) const;
    // The cells of the map after the edit that it changes, and those of the map
    // before it: the same cells, or every cell of each size when it resizes.
    const CellSet& cellsAfter() const { return cellsAfter_; }
    CellSet cellsBefore() const;
    // The memory the edit keeps.
    std::size_t bytes() const;
    // The size of the map the edit is done on, and the one it gives it.
    Size sizeBefore() const { return before_; }
    Size sizeAfter() const { return after_; }

private:
    // The edit's bytes in a journal, and back (mapjournal.cpp).
    friend std::string encodeMapEdit(const MapEdit& edit);
    friend std::optional<MapEdit> decodeMapEdit(std::string_view bytes);

    static void setSize(MAP& map, Size size);

    Size before_;
    Size after_;
    // Whether each cell gets its own code; else every cell gets the one code after.
    bool eachOwnCode_ = false;
    CellSet cellsAfter_;
    CodeList codesBefore_;
    CodeList codesAfter_;
};
