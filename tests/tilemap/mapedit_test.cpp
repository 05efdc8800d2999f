/*
 * Checks the edits that the tile-map editor applies, undoes and redoes, and the arithmetic that
 * turns two corner cells into a fill area. An edit is built from the map as it stands, then
 * applied to it, and it can be reverted only from the state it left behind, so undo runs from the
 * last edit to the first. Results are compared as file bytes and often as single codes too.
 * Strokes can absorb later strokes of their own kind, and the last test bounds the memory an edit
 * takes.
 */
#include "mapedit.h"
#include "mapfile.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

// 5 × 4 cells, the last row line short: its last cells hold "7" and "".
const std::string start5x4 = "5\r\n4\r\n0010203040\r\n01A3F0E1D2\r\n0203040506\r\n1112137\r\n";

// Each call parses the text anew, so a map changed in a test can be compared with a fresh one.
std::shared_ptr<MAP> startMap()
{
    return parseMap(start5x4).map;
}

std::vector<std::string> codesOf(const MAP& map)
{
    // Codes come row after row, so the cell at column x of row y is at y * columns + x.
    std::vector<std::string> codes;
    for (int i = 0; i < map.Cols() * map.Rows(); ++i)
        codes.push_back(map.Item(std::int16_t(i))->Image());
    return codes;
}

TEST(FillArea, IsTheRectangleBetweenTheCornersLessTheRowsTheMapLacks)
{
    struct Case {
        int topLeft, bottomRight, cols, rows;
        CellRect area;
    };
    // Corners are cell indexes, split by the width of the map at hand. On 20 columns 22 is column
    // 2 of row 1 and 64 is column 4 of row 3, giving 3 × 3 cells. On 10 columns they are rows 2
    // and 6, and a map of 4 rows keeps only rows 2 and 3.
    const Case cases[] = {
        {22, 64, 20, 20, {2, 1, 3, 3}},
        {23, 47, 20, 20, {3, 1, 5, 2}},
        {5, 5, 20, 20, {5, 0, 1, 1}},
        {0, 0, 20, 20, {0, 0, 1, 1}}, // before any rectangle: cell 0
        {27, 3, 20, 20, {}}, // the bottom-right corner in a row above
        {27, 43, 20, 20, {}}, // the bottom-right corner left of the top-left one
        {22, 64, 10, 4, {2, 2, 3, 2}}, // corners of a 20-column map on a smaller one
        {22, 64, 20, 2, {2, 1, 3, 1}},
        {22, 64, 20, 1, {}},
    };
    for (const Case& c : cases) {
        const CellRect area = fillArea(c.topLeft, c.bottomRight, c.cols, c.rows);
        // Compared as lists of numbers, so a failure prints all four values of both rectangles.
        EXPECT_EQ(std::vector<int>({area.left, area.top, area.width, area.height}),
            std::vector<int>({c.area.left, c.area.top, c.area.width, c.area.height}))
            << c.topLeft << " to " << c.bottomRight << " on " << c.cols << " × " << c.rows;
    }
}

// A random edit of every kind the editor makes, on the map as it is.
MapEdit randomEdit(const MAP& map, std::mt19937& random)
{
    // Both ends are included, hence the "- 1" wherever an index is picked.
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const std::string code = std::string(1, "0123456789ABCDEF"[pick(0, 15)]) + "0123456789ABCDEF"[pick(0, 15)];
    const int cols = map.Cols();
    const int rows = map.Rows();
    switch (pick(0, 4)) {
    case 0: {
        std::vector<std::uint16_t> stroke;
        // Cells are drawn independently, so one stroke can name the same cell twice, and undo has
        // to cope with that.
        for (int n = pick(1, 6); n > 0; --n)
            stroke.push_back(std::uint16_t(pick(0, cols * rows - 1)));
        return MapEdit::paint(map, CellSet::list(stroke), code);
    }
    case 1: {
        const int left = pick(0, cols - 1);
        const int top = pick(0, rows - 1);
        // The size is limited by what is left beyond the corner: with left 3 on 5 columns the
        // width is 1 or 2, so the rectangle never leaves the map.
        return MapEdit::paint(map, CellSet::rectangle(cols, {left, top, pick(1, cols - left), pick(1, rows - top)}), code);
    }
    case 2:
        return MapEdit::paint(map, CellSet::rectangle(cols, {0, 0, cols, rows}), "00");
    case 3: {
        // A random bucket fill: the region of one cell's code, each cell its own code.
        const int clicked = pick(0, cols * rows - 1);
        const auto codeAt = [&](std::int32_t x, std::int32_t y) { return map.Item(std::int16_t(y * cols + x))->Image(); };
        const auto runs = core::floodRegion(cols, rows, clicked % cols, clicked / cols,
            [&](std::int32_t x, std::int32_t y) { return codeAt(x, y) == codeAt(clicked % cols, clicked / cols); });
        CellSet cells = CellSet::ofRuns(cols, runs);
        // There must be one code for each cell. Odd positions get the shared code and even ones a
        // code from C0 to C9, so a list applied out of order would show.
        CodeList codes;
        for (int n = 0; n < cells.size(); ++n)
            codes.add(n % 2 ? code : "C" + std::to_string(pick(0, 9)));
        return MapEdit::paintEach(map, std::move(cells), std::move(codes));
    }
    default:
        // The size may shrink or grow, so the edits picked after this one work on a map of other
        // dimensions.
        return MapEdit::blankMap(map, std::int16_t(pick(1, 7)), std::int16_t(pick(1, 6)));
    }
}

TEST(MapEdit, UndoingEveryEditGivesTheStartAndRedoingThemTheEnd)
{
    // Fixed seeds make a failing run repeatable, and the seed is printed with the failure.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        const auto map = startMap();
        std::vector<MapEdit> edits;
        for (int n = 0; n < 40; ++n) {
            // Each edit is built from the map left by the ones before it, so it has to be applied
            // before the next is made.
            edits.push_back(randomEdit(*map, random));
            edits.back().apply(*map);
        }
        const std::string end = formatMap(*map);
        const auto endCodes = codesOf(*map);
        // Last edit first: an earlier edit's old codes, and even its cell indexes, fit the map
        // only once the later edits are undone.
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
            edit->revert(*map);
        EXPECT_EQ(formatMap(*map), start5x4) << "seed " << seed;
        // The bytes alone are not enough: the last row ends in "7" and "", and the same text would
        // come from "" and "7".
        EXPECT_EQ(codesOf(*map), codesOf(*startMap())) << "seed " << seed;
        for (const MapEdit& edit : edits)
            edit.apply(*map);
        EXPECT_EQ(formatMap(*map), end) << "seed " << seed;
        EXPECT_EQ(codesOf(*map), endCodes) << "seed " << seed;
    }
}

TEST(MapEdit, AStrokeTakesInItsLaterCellsAsOneEdit)
{
    const auto map = startMap();
    MapEdit stroke = MapEdit::paint(*map, CellSet::list({6}), "FF");
    stroke.apply(*map);
    // Each later cell is painted on the map first and then taken into the stroke, so a single
    // revert must undo all four cells. Cell 19 held "", so its old code is shorter than the new
    // one.
    for (const std::uint16_t cell : {7, 12, 19}) {
        MapEdit next = MapEdit::paint(*map, CellSet::list({cell}), "FF");
        next.apply(*map);
        EXPECT_TRUE(stroke.absorb(next));
    }
    EXPECT_EQ(stroke.cellsAfter().size(), 4);
    stroke.revert(*map);
    EXPECT_EQ(formatMap(*map), start5x4);
    stroke.apply(*map);
    EXPECT_EQ(codesOf(*map)[19], "FF");

    EXPECT_FALSE(stroke.absorb(MapEdit::paint(*map, CellSet::list({1}), "A0"))) << "another code is another edit";
    EXPECT_FALSE(stroke.absorb(MapEdit::paint(*map, CellSet::rectangle(5, {0, 0, 2, 2}), "FF"))) << "a fill is no stroke";
    EXPECT_FALSE(stroke.absorb(MapEdit::blankMap(*map, 2, 2)));
    // Edits that were refused must leave the stroke as it was, still with its four cells.
    EXPECT_EQ(stroke.cellsAfter().size(), 4);
}

CodeList listOf(std::initializer_list<std::string_view> codes)
{
    CodeList list;
    for (const std::string_view code : codes)
        list.add(code);
    return list;
}

TEST(MapEdit, PaintingEachCellItsOwnCodeUndoesToTheSavedBytes)
{
    const auto map = startMap();
    // Rows 1 and 2 from column 3 on: a region of runs.
    const CellSet cells = CellSet::ofRuns(5, {{1, 3, 5}, {2, 3, 5}});
    ASSERT_EQ(cells.size(), 4);
    // The end column of a run is not included: {1, 3, 5} on 5 columns is cells 8 and 9, and {2, 3,
    // 5} is 13 and 14.
    EXPECT_EQ(std::vector<int>({cells.at(0), cells.at(1), cells.at(2), cells.at(3)}), std::vector<int>({8, 9, 13, 14}));
    const MapEdit edit = MapEdit::paintEach(*map, cells, listOf({"B1", "B2", "B3", "B4"}));
    edit.apply(*map);
    EXPECT_EQ(formatMap(*map), "5\r\n4\r\n0010203040\r\n01A3F0B1B2\r\n020304B3B4\r\n1112137\r\n");
    edit.revert(*map);
    EXPECT_EQ(formatMap(*map), start5x4);

    // One code for four cells is refused at building time, before the map is touched.
    EXPECT_THROW(MapEdit::paintEach(*map, cells, listOf({"B1"})), std::invalid_argument);
    // The map is back at its start, where these four cells hold E1, D2, 05 and 06. Painting the
    // same codes changes nothing, while a single different one, 07 for 06, makes it a real edit.
    EXPECT_TRUE(MapEdit::paintEach(*map, cells, listOf({"E1", "D2", "05", "06"})).changesNothing());
    EXPECT_FALSE(MapEdit::paintEach(*map, cells, listOf({"E1", "D2", "05", "07"})).changesNothing());
    // Cell 0 already holds "00" but cell 7 holds "F0", and one differing cell is enough.
    EXPECT_FALSE(MapEdit::paint(*map, CellSet::list({0, 7}), "00").changesNothing());
    EXPECT_TRUE(MapEdit::paint(*map, CellSet::list({0}), "00").changesNothing());
    EXPECT_FALSE(MapEdit::blankMap(*map, 2, 2).changesNothing());
}

// A random stroke is one edit as a stroke of one code is, and neither takes in the other.
TEST(MapEdit, ARandomStrokeTakesInOnlyRandomCells)
{
    const auto map = startMap();
    MapEdit stroke = MapEdit::paintEach(*map, CellSet::list({6}), listOf({"R1"}));
    stroke.apply(*map);
    // Cell 6 is painted twice, R1 and then R3. Undo must go back past R1 to the A3 of the start,
    // and redo must end on R3.
    for (const auto& [cell, code] : {std::pair<std::uint16_t, const char*>{7, "R2"}, {6, "R3"}, {19, "R1"}}) {
        MapEdit next = MapEdit::paintEach(*map, CellSet::list({cell}), listOf({code}));
        next.apply(*map);
        EXPECT_TRUE(stroke.absorb(next));
    }
    EXPECT_EQ(codesOf(*map)[6], "R3");
    stroke.revert(*map);
    EXPECT_EQ(formatMap(*map), start5x4);
    stroke.apply(*map);
    EXPECT_EQ(codesOf(*map)[6], "R3");
    EXPECT_EQ(codesOf(*map)[7], "R2");

    // The code matches one in the stroke, but a stroke of one code and a stroke of own codes do
    // not mix, in either direction.
    EXPECT_FALSE(stroke.absorb(MapEdit::paint(*map, CellSet::list({1}), "R1"))) << "a stroke of one code";
    MapEdit one = MapEdit::paint(*map, CellSet::list({1}), "R1");
    EXPECT_FALSE(one.absorb(MapEdit::paintEach(*map, CellSet::list({2}), listOf({"R1"}))));
    EXPECT_FALSE(stroke.absorb(MapEdit::paintEach(*map, CellSet::rectangle(5, {0, 0, 1, 1}), listOf({"R1"})))) << "a fill is no stroke";
    // Cell 6 counts for each time it was painted: 6, 7, 6 and 19 make four.
    EXPECT_EQ(stroke.cellsAfter().size(), 4);
}

TEST(MapEdit, NewKeepsTheMapObjectAndUndoingItGivesBackTheSizeAndCodes)
{
    const auto map = startMap();
    const MapEdit edit = MapEdit::blankMap(*map, 7, 3);
    edit.apply(*map);
    EXPECT_EQ(map->Cols(), 7);
    EXPECT_EQ(map->Rows(), 3);
    EXPECT_EQ(codesOf(*map), std::vector<std::string>(21, "00"));
    // The edit knows both sizes: 5 × 4 cells before and 7 × 3 after.
    EXPECT_EQ(edit.cellsBefore().size(), 20);
    EXPECT_EQ(edit.cellsAfter().size(), 21);
    edit.revert(*map);
    EXPECT_EQ(formatMap(*map), start5x4);
    // 200 × 200 is 40000 cells, more than a 16-bit cell index can number, so the edit cannot even
    // be built.
    EXPECT_THROW(MapEdit::blankMap(*map, 200, 200), std::overflow_error);
}

TEST(MapEdit, KeepsMemoryInProportionToTheCellsItChanges)
{
    MAP map;
    // 181 × 181 is 32761 cells, the largest square whose indexes fit in 16 bits.
    map.CreateArray(181, 181);
    map.ClearArray();
    const std::size_t one = MapEdit::paint(map, CellSet::list({5}), "A3").bytes();
    EXPECT_LT(one, 200u);
    for (const CellRect rect : {CellRect{0, 0, 10, 10}, CellRect{3, 4, 100, 50}, CellRect{0, 0, 181, 181}}) {
        const std::size_t bytes = MapEdit::paint(map, CellSet::rectangle(181, rect), "A3").bytes();
        // Each cell keeps its old code (two characters) and where the code ends; the
        // rectangle itself is four numbers whatever its size.
        EXPECT_LE(bytes, one + 7u * std::size_t(rect.cellCount())) << rect.cellCount() << " cells";
        // For 10 × 10 cells the edit must take at least 600 bytes and at most 700 more than the
        // edit of one cell. The lower bound makes sure that bytes() counts the kept codes.
        EXPECT_GE(bytes, 6u * std::size_t(rect.cellCount()));
    }
}

} // namespace
