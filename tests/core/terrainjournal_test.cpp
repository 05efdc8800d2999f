/*
 * Checks that a terrain edit written to bytes reads back as the same edit, that damaged bytes are
 * refused, and that replaying journal records on a starting terrain gives the terrain and undo
 * history they describe. The helpers build edits without leaving them applied, so a test calls
 * redo to put one on a terrain. An edit holds the numbers before and after, so it has to be built
 * from the terrain in the state it will be applied to.
 */
#include "terrainjournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using core::JournalRecord;
using core::JournalStep;
using core::TerrainEdit;
using core::TerrainGrid;
using core::TerrainMap;

// Compares the whole grid, so a change outside width × height counts too. The single call runs
// over side × side numbers from row(0), which needs the rows to lie one after another in memory.
bool sameTerrain(const TerrainMap& a, const TerrainMap& b)
{
    return a.width == b.width && a.height == b.height
        && std::equal(a.cells.row(0), a.cells.row(0) + TerrainGrid::side * TerrainGrid::side, b.cells.row(0));
}

// Numbered row by row from 1, so that a number tells its place: i = 4 is cell (1, 1) and holds 5.
// The tests call this again whenever they need the untouched state to compare with.
std::unique_ptr<TerrainMap> smallTerrain()
{
    auto terrain = std::make_unique<TerrainMap>();
    terrain->width = 3;
    terrain->height = 2;
    for (int i = 0; i < 6; ++i)
        terrain->cells(i % 3, i / 3) = std::int16_t(i + 1);
    return terrain;
}

TerrainEdit fill(const TerrainMap& terrain, int left, int top, int width, int height, std::int16_t value)
{
    return TerrainEdit::ofRectangle(terrain.cells, left, top, width, height, [&](auto, auto) { return std::optional(value); });
}

TerrainEdit stroke(TerrainMap& terrain, std::initializer_list<std::pair<int, int>> cells, std::int16_t value)
{
    TerrainEdit edit;
    for (const auto& [x, y] : cells)
        edit.setCell(terrain, x, y, value);
    // setCell has changed the terrain while recording, so the cells are put back: the caller gets
    // an edit not yet applied, as from fill.
    edit.undo(terrain);
    return edit;
}

// The cells of `runs` given `value`, or when it is none each its own number from 20 on.
TerrainEdit regionFill(const TerrainMap& terrain, const std::vector<core::CellRun>& runs, std::optional<std::int16_t> value)
{
    std::int16_t next = 20;
    // The callback counts on through a reference to next, so it is good only during this call. A
    // run is a row, its first column and the column after its last: {0, 1, 3} is the cells (1, 0)
    // and (2, 0).
    return TerrainEdit::ofRuns(terrain.cells, runs, [&](auto, auto) { return value ? value : std::optional(next++); });
}

TEST(TerrainJournal, AnEditComesBackFromItsBytesDoingAndUndoingTheSame)
{
    auto terrain = smallTerrain();
    const std::vector<core::CellRun> runs{{0, 1, 3}, {1, 0, 2}, {1000, 995, 1001}};
    // The runs hold 2 + 2 + 6 = 10 cells, the last at the grid's far corner (1000, 1000), and the
    // second edit gives them 20 to 29. The fill asks for five columns from 999, of which the grid
    // has two. The stroke sets (0, 0) twice, so its undo must give back the 1 from before the
    // first time. The new size is one the grid could not have, yet it must come back unchanged.
    const TerrainEdit edits[] = {
        regionFill(*terrain, runs, 6),
        regionFill(*terrain, runs, std::nullopt),
        regionFill(*terrain, {{1000, 1000, 1001}}, 3),
        fill(*terrain, 999, 1, 5, 2, -7),
        stroke(*terrain, {{0, 0}, {1000, 1000}, {0, 0}, {2, 1}}, 32767),
        TerrainEdit::ofSize(*terrain, -5, 2147483647),
        TerrainEdit(),
    };
    // All the edits were built on the terrain's first state, so the undo at the end of a round
    // must bring it back there for the next.
    for (const TerrainEdit& edit : edits) {
        const std::string bytes = core::encodeTerrainEdit(edit);
        const std::optional<TerrainEdit> decoded = core::decodeTerrainEdit(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(core::encodeTerrainEdit(*decoded), bytes);
        auto expected = smallTerrain();
        edit.redo(*expected);
        decoded->redo(*terrain);
        EXPECT_TRUE(sameTerrain(*terrain, *expected));
        decoded->undo(*terrain);
        EXPECT_TRUE(sameTerrain(*terrain, *smallTerrain()));
    }
}

// Journals written before region fills had only the rectangle form: they read as
// they did, and their edits are written back to the same bytes.
TEST(TerrainJournal, ReadsTheFormThatJournalsHadBeforeRegionFills)
{
    std::string bytes;
    // Appends the low `size` bytes of value, lowest first: 3 in four bytes is 03 00 00 00, -1 in
    // two is ff ff.
    const auto put = [&](std::int64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char(std::uint8_t(value >> (8 * i)));
    };
    for (const int number : {3, 2, 3, 2, 1, 0, 2, 1})
        put(number, 4); // the sizes, then a rectangle of two cells at (1, 0)
    for (const int number : {2, 3, 9, -1})
        put(number, 2);
    put(1, 4);
    for (const int number : {0, 1})
        put(number, 4); // one cell at (0, 1)
    for (const int number : {4, 7})
        put(number, 2);
    const std::optional<TerrainEdit> edit = core::decodeTerrainEdit(bytes);
    ASSERT_TRUE(edit);
    EXPECT_EQ(core::encodeTerrainEdit(*edit), bytes);
    auto terrain = smallTerrain();
    edit->redo(*terrain);
    // (0, 0) lies outside both parts and keeps its 1; the rectangle gives 9 and -1, the single
    // cell 7.
    EXPECT_EQ(std::vector<int>({terrain->cells(0, 0), terrain->cells(1, 0), terrain->cells(2, 0), terrain->cells(0, 1)}),
        std::vector<int>({1, 9, -1, 7}));
}

TEST(TerrainJournal, RefusesBytesThatHoldNoEditOfTheGrid)
{
    auto terrain = smallTerrain();
    const std::string rectangle = core::encodeTerrainEdit(fill(*terrain, 1, 0, 2, 2, 9));
    const std::string cells = core::encodeTerrainEdit(stroke(*terrain, {{1, 1}}, 4));
    const std::string runs = core::encodeTerrainEdit(regionFill(*terrain, {{0, 1, 3}}, 9));
    // Changes four bytes of a copy, lowest byte first (1001 becomes e9 03 00 00), so calls can be
    // nested to change two fields of a good edit.
    auto with = [](std::string bytes, std::size_t at, std::int32_t value) {
        const char little[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
        return bytes.replace(at, 4, little, 4);
    };
    // The sizes take bytes 0 to 15. A rectangle's left, top, width and height follow at 16, 20, 24
    // and 28; in `cells` the count stands at 32 and the cell's x and y at 36 and 40. In `runs` the
    // count stands at 20 and the run's row, start and end at 24, 28 and 32. The grid has 1001
    // columns, so left 1000 with width 2 ends one too far, as does a run's end of 1002.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a rectangle left of the grid", with(rectangle, 16, -1)},
        {"a rectangle past its right side", with(rectangle, 16, 1000)},
        {"a rectangle past its bottom", with(with(rectangle, 20, 999), 28, 3)},
        {"a negative width", with(rectangle, 24, -2)},
        {"a rectangle larger than its numbers", with(with(rectangle, 24, 1001), 28, 1001)},
        {"a cell below the grid", with(cells, 40, 1001)},
        {"more cells than bytes", with(cells, 32, 0x7fffffff)},
        {"a byte too many", cells + "x"},
        {"no runs", with(runs, 20, 0)},
        {"more runs than bytes", with(runs, 20, 0x7fffffff)},
        {"a run below the grid", with(runs, 24, 1001)},
        {"a run left of the grid", with(runs, 28, -1)},
        {"a run past the grid's right side", with(runs, 32, 1002)},
        {"a run of no cells", with(runs, 32, 1)},
        {"a run backwards", with(runs, 28, 5)},
        {"no numbers after", with(runs, 40, 0)},
        {"a run edit with a byte too many", runs + "x"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(core::decodeTerrainEdit(c.bytes)) << c.what;
    for (const std::string& bytes : {rectangle, runs})
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(core::decodeTerrainEdit(bytes.substr(0, cut))) << "cut after " << cut << " bytes";
    // The unchanged bytes do decode, so the refusals of changed runs above come from the change
    // and not from a bad edit to start with.
    ASSERT_TRUE(core::decodeTerrainEdit(runs));
}

// The session: a fill, a stroke journaled cell by cell, an undo of it and a new paint
// that drops it, the fill undone and done again, and a new size.
TEST(TerrainJournal, ReplaysTheHistoryAsTheSessionMadeIt)
{
    auto session = smallTerrain();
    std::vector<JournalRecord> records;
    // Only writes the step down; the test has to make the matching change to the session itself.
    auto record = [&](JournalStep step, const TerrainEdit* edit = nullptr) {
        records.push_back({step, edit ? core::encodeTerrainEdit(*edit) : std::string()});
    };
    const TerrainEdit filled = fill(*session, 0, 0, 2, 2, 8);
    filled.redo(*session);
    record(JournalStep::edit, &filled);
    std::vector<TerrainEdit> strokeCells;
    for (const auto& cell : {std::pair{2, 0}, {2, 1}, {1, 1}}) {
        strokeCells.push_back(TerrainEdit());
        strokeCells.back().setCell(*session, cell.first, cell.second, 5);
        record(strokeCells.size() == 1 ? JournalStep::edit : JournalStep::editMergedIntoLast, &strokeCells.back());
    }
    // Last cell first. These three cells differ, but a cell painted twice would get its first
    // number back only in this order.
    for (auto cell = strokeCells.rbegin(); cell != strokeCells.rend(); ++cell)
        cell->undo(*session);
    record(JournalStep::undo);
    // (2, 1) holds 6 already, so the session matches the replay without an undo of its own for
    // this paint. With another number it would need painted.undo as well.
    const TerrainEdit painted = stroke(*session, {{2, 1}}, 6);
    painted.redo(*session);
    record(JournalStep::edit, &painted);
    // Takes back the paint, then the fill; the redo returns the fill alone, and the new size then
    // drops the paint.
    record(JournalStep::undo);
    record(JournalStep::undo);
    record(JournalStep::redo);
    filled.redo(*session);
    const TerrainEdit resized = TerrainEdit::ofSize(*session, 1001, 1);
    resized.redo(*session);
    record(JournalStep::edit, &resized);

    auto replayed = smallTerrain();
    const core::JournalReplay replay = core::replayTerrainJournal(records, *replayed);
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.replayed, records.size());
    EXPECT_EQ(replay.steps, 2u) << "the fill and the new size; the stroke and the paint were dropped";
    EXPECT_EQ(replay.done, 2u);
    EXPECT_TRUE(sameTerrain(*replayed, *session));

    // The stroke is one step: one undo takes back all its cells.
    records.resize(4);
    // The four records kept are the fill and the stroke's three cells, so after this undo one
    // step, the fill, is still done.
    records.push_back({JournalStep::undo, {}});
    auto undone = smallTerrain();
    EXPECT_EQ(core::replayTerrainJournal(records, *undone).done, 1u);
    auto filledOnly = smallTerrain();
    filled.redo(*filledOnly);
    EXPECT_TRUE(sameTerrain(*undone, *filledOnly));
}

TEST(TerrainJournal, ANewProjectsStepCarriesTheProjectItGives)
{
    auto terrain = smallTerrain();
    const TerrainEdit resized = TerrainEdit::ofSize(*terrain, 4, 3);
    const core::ProjectIdentity project{"", "grange", {"8 8\r\n0", "8 8\r\n0"}, {"1\r\n0 0 3 terrain 0 0", ""}};
    const std::string bytes = core::encodeTerrainStep(resized, &project);
    const std::optional<core::TerrainStep> step = core::decodeTerrainStep(bytes);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->project, project);
    EXPECT_EQ(core::encodeTerrainEdit(step->edit), core::encodeTerrainEdit(resized));

    const std::string plain = core::encodeTerrainStep(resized, nullptr);
    EXPECT_EQ(plain, core::encodeTerrainEdit(resized)) << "a step of no project is its edit alone, as journals had it";
    ASSERT_TRUE(core::decodeTerrainStep(plain));
    EXPECT_FALSE(core::decodeTerrainStep(plain)->project);
    // A cut at plain.size() would leave the edit alone, which is a whole step of no project, so
    // the cuts begin one byte later.
    for (std::size_t cut = plain.size() + 1; cut < bytes.size(); ++cut)
        EXPECT_FALSE(core::decodeTerrainStep(bytes.substr(0, cut))) << "cut after " << cut << " bytes";
    EXPECT_FALSE(core::decodeTerrainEdit(bytes)) << "an edit's own decoder takes no project";

    // The replay of terrains takes the step's edit and passes over the state records.
    const std::vector<JournalRecord> records = {core::fileRecord("/data/maison1.map", "maison1"),
        core::typedTextRecord(core::TextField::script, "2"), {JournalStep::edit, bytes}, {JournalStep::undo, {}},
        {JournalStep::redo, {}}};
    auto replayed = smallTerrain();
    const core::JournalReplay replay = core::replayTerrainJournal(records, *replayed);
    EXPECT_EQ(replay.error, "");
    // All five records count as replayed, though the file and text records add no step to the
    // history.
    EXPECT_EQ(replay.replayed, records.size());
    EXPECT_EQ(replay.done, 1u);
    resized.redo(*terrain);
    EXPECT_TRUE(sameTerrain(*replayed, *terrain));
}

// A fill and a stroke made before the journal began (before a save): both undone past
// its start, each carrying its edit, then redone, a new size done on top and undone,
// and the stroke undone again.
TEST(TerrainJournal, ReplaysUndosOfStepsMadeBeforeTheJournalBegan)
{
    auto session = smallTerrain();
    const TerrainEdit filled = fill(*session, 0, 0, 2, 2, 8);
    filled.redo(*session);
    const auto afterFill = std::make_unique<TerrainMap>(*session);
    const TerrainEdit painted = stroke(*session, {{2, 1}}, 5);
    painted.redo(*session);
    const TerrainEdit resized = TerrainEdit::ofSize(*session, 1001, 1);
    // The undos come newest first and carry their edits, since no earlier record holds them. The
    // two redos need no edit: both are in the history by then, the fill first. The new size makes
    // three steps, and the last two undos take back it and the stroke, which leaves one done.
    const std::vector<JournalRecord> records = {
        {JournalStep::undoBeforeStart, core::encodeTerrainEdit(painted)},
        {JournalStep::undoBeforeStart, core::encodeTerrainEdit(filled)},
        {JournalStep::redo, {}},
        {JournalStep::redo, {}},
        {JournalStep::edit, core::encodeTerrainEdit(resized)},
        {JournalStep::undo, {}},
        {JournalStep::undo, {}},
    };

    auto replayed = std::make_unique<TerrainMap>(*session);
    const core::JournalReplay replay = core::replayTerrainJournal(records, *replayed);
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.steps, 3u);
    EXPECT_EQ(replay.done, 1u);
    EXPECT_TRUE(sameTerrain(*replayed, *afterFill));

    auto undone = std::make_unique<TerrainMap>(*session);
    core::replayTerrainJournal({records.begin(), records.begin() + 2}, *undone);
    EXPECT_TRUE(sameTerrain(*undone, *smallTerrain())) << "both undone, the terrain is as before the fill";
}

TEST(TerrainJournal, StopsAtARecordTheHistoryCannotTake)
{
    auto terrain = smallTerrain();
    const std::string filled = core::encodeTerrainEdit(fill(*terrain, 0, 0, 1, 1, 8));
    const std::string painted = core::encodeTerrainEdit(stroke(*terrain, {{1, 0}}, 9));
    const JournalRecord fillRecord{JournalStep::edit, filled};
    // `replayed` counts the records taken before the failing one, while the message counts from 1:
    // after one good record it names record 2. A stroke's cell cannot join a fill, though it joins
    // another stroke cell in the session test.
    const struct {
        std::vector<JournalRecord> records;
        std::size_t replayed;
        const char* error;
    } cases[] = {
        {{{JournalStep::undo, {}}}, 0, "record 1 undoes an edit that is not there"},
        {{fillRecord, {JournalStep::redo, {}}}, 1, "record 2 redoes an edit that is not there"},
        {{fillRecord, {JournalStep::undo, {}}, {JournalStep::undo, {}}}, 2, "record 3 undoes an edit that is not there"},
        {{{JournalStep::editMergedIntoLast, painted}}, 0, "record 1 joins an edit that cannot take it"},
        {{fillRecord, {JournalStep::editMergedIntoLast, painted}}, 1, "record 2 joins an edit that cannot take it"},
        {{fillRecord, {JournalStep::edit, "no edit"}}, 1, "record 2 holds no edit that fits the document"},
        {{fillRecord, {JournalStep::undoBeforeStart, painted}}, 1, "record 2 undoes an edit made before the journal while later edits are done"},
        {{{JournalStep::undoBeforeStart, "no edit"}}, 0, "record 1 holds no edit that fits the document"},
    };
    for (const auto& c : cases) {
        auto replayed = smallTerrain();
        const core::JournalReplay replay = core::replayTerrainJournal(c.records, *replayed);
        EXPECT_EQ(replay.replayed, c.replayed) << c.error;
        EXPECT_EQ(replay.error, c.error);
        auto expected = smallTerrain();
        // A failing record must leave the terrain as the records before it made it. One taken
        // record is the fill; two are the fill and its undo, which is the start again.
        if (c.replayed == 1)
            fill(*expected, 0, 0, 1, 1, 8).redo(*expected);
        EXPECT_TRUE(sameTerrain(*replayed, *expected)) << c.error;
    }
}

} // namespace
