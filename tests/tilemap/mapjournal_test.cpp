/*
 * Checks the byte form of map edits and the replay of journal records on a map, using tiny maps
 * built from text and compared as text. An edit is encoded, decoded, applied and reverted, and
 * both the bytes and the map states must agree. Damaged bytes must be refused instead of misread.
 * The replay tests keep a session map beside the records, because an edit takes the codes it
 * replaces from the map as it stands and so has to be made before it is applied.
 */
#include "mapjournal.h"

#include "mapfile.h"

#include <gtest/gtest.h>

namespace {

using core::JournalRecord;
using core::JournalStep;

// 3 × 2 cells, the last one with a short code.
std::shared_ptr<MAP> startMap()
{
    // Two characters go to a cell, so the second row "04055" is "04", "05" and the short "5" in
    // cell 5.
    return parseMap("3\r\n2\r\n0102A3\r\n04055\r\n").map;
}

std::string stateOf(const MAP& map)
{
    return formatMap(map);
}

CellSet listOf(std::vector<std::uint16_t> cells)
{
    return CellSet::list(std::move(cells));
}

CodeList codesOf(std::initializer_list<std::string_view> codes)
{
    CodeList list;
    for (const std::string_view code : codes)
        list.add(code);
    return list;
}

TEST(MapJournal, AnEditComesBackFromItsBytesDoingAndUndoingTheSame)
{
    const auto map = startMap();
    // The cells are merged out of order, 5 before 0 and 2, so the encoding has to keep each cell
    // with its own codes. Both parts are made from the unpainted map, which works because they
    // share no cell.
    MapEdit stroke = MapEdit::paint(*map, listOf({5}), "ZZ");
    ASSERT_TRUE(stroke.absorb(MapEdit::paint(*map, listOf({0, 2}), "ZZ")));
    MapEdit randomStroke = MapEdit::paintEach(*map, listOf({5}), codesOf({"R1"}));
    ASSERT_TRUE(randomStroke.absorb(MapEdit::paintEach(*map, listOf({0, 2}), codesOf({"R2", "é"}))));
    const MapEdit edits[] = {
        MapEdit::paintEach(*map, CellSet::ofRuns(3, {{0, 1, 3}, {1, 0, 1}}), codesOf({"B1", "", "B333"})),
        MapEdit::paintEach(*map, CellSet::rectangle(3, {1, 0, 2, 2}), codesOf({"a", "b", "c", "d"})),
        MapEdit::paintEach(*map, listOf({}), codesOf({})),
        randomStroke,
        MapEdit::paint(*map, listOf({1, 4}), "é!"),
        MapEdit::paint(*map, CellSet::rectangle(3, {1, 0, 2, 2}), "Q"),
        MapEdit::paint(*map, CellSet::rectangle(3, {}), "Q"),
        MapEdit::blankMap(*map, 181, 181),
        MapEdit::blankMap(*map, 1, 1),
        stroke,
    };
    // Each decoded edit runs on the one shared map, so its revert has to restore the start state
    // or the next round would begin from a wrong map. The original edit runs on a fresh map to
    // give the state to compare with.
    for (const MapEdit& edit : edits) {
        const std::string bytes = encodeMapEdit(edit);
        const std::optional<MapEdit> decoded = decodeMapEdit(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(encodeMapEdit(*decoded), bytes);
        const auto expected = startMap();
        edit.apply(*expected);
        decoded->apply(*map);
        EXPECT_EQ(stateOf(*map), stateOf(*expected));
        decoded->revert(*map);
        EXPECT_EQ(stateOf(*map), stateOf(*startMap()));
    }
}

TEST(MapJournal, RefusesBytesThatHoldNoEditOfTheMapsSizes)
{
    const auto map = startMap();
    const std::string list = encodeMapEdit(MapEdit::paint(*map, listOf({1, 4}), "77"));
    const std::string rectangle = encodeMapEdit(MapEdit::paint(*map, CellSet::rectangle(3, {1, 0, 2, 2}), "77"));
    const std::string blank = encodeMapEdit(MapEdit::blankMap(*map, 2, 2));
    const std::string each = encodeMapEdit(MapEdit::paintEach(*map, listOf({1, 4}), codesOf({"77", "78"})));
    // Overwrites as many bytes as the value has, so later fields keep their offsets; the bytes
    // come in by value, so the good encoding stays whole for the next case. The value is a
    // string_view because a plain C string would end at its first zero byte.
    auto with = [](std::string bytes, std::size_t at, std::string_view value) { return bytes.replace(at, value.size(), value); };
    using namespace std::string_literals;
    using namespace std::string_view_literals;
    // In the list form four 16-bit sizes fill bytes 0 to 7, the kind is byte 8, cells 1 and 4
    // stand at 13 and 15 and the number of old codes at 17. The each-cell form has two bytes more
    // in front, so its old codes start at 19 and, after 4 + 2 × 6 bytes, its new ones at 35. The
    // size refused is 182 × 181 = 32942 cells, while the 181 × 181 = 32761 of the test above
    // decode.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a cell past the last", with(list, 15, "\x06\x00"sv)},
        {"a rectangle past the right side", with(rectangle, 13, "\x02\x00\x00\x00"sv)},
        {"a rectangle past the bottom", with(rectangle, 25, "\x03\x00\x00\x00"sv)},
        {"a rectangle of another map's width", with(rectangle, 9, "\x04\x00\x00\x00"sv)},
        {"a negative size", with(list, 0, "\xfd\xff\xfd\xff\xfd\xff\xfd\xff"sv)},
        {"more cells than a map holds", with(blank, 4, "\xb6\x00\xb5\x00"sv)},
        {"a code too few", with(list, 17, "\x01"sv)},
        {"a cell set of no kind", with(list, 8, "\x02"sv)},
        {"a byte too many", list + "x"},
        {"a resize of some cells only", with(blank, 42, "\x02\x00\x00\x00"sv)},
        {"each cell its own code, a code after too few", with(each, 35, "\x01"sv)},
        {"each cell its own code for a resize",
            "\xff\xff"s + blank.substr(0, blank.size() - 6) + "\x04\0\0\0" "\x02\0\0\0" "00" "\x02\0\0\0" "00" "\x02\0\0\0" "00" "\x02\0\0\0" "00"s},
        {"a form of no kind", with(each, 0, "\xfe\xff"sv)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodeMapEdit(c.bytes)) << c.what;
    ASSERT_TRUE(decodeMapEdit(each));
    for (const std::string& bytes : {list, blank, each})
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(decodeMapEdit(bytes.substr(0, cut))) << "cut after " << cut << " bytes";
}

// The session: a stroke of three cells, merged as the undo history merges it, a fill,
// a new map taken back and done again, a paint on it; then the same with the new map
// undone and a paint made on the old map instead.
TEST(MapJournal, ReplaysTheHistoryAsTheSessionMadeIt)
{
    const auto session = startMap();
    std::vector<JournalRecord> records;
    // The argument is built before the body runs, so the edit still sees the map without its
    // change, and the next edit is made on the changed map.
    auto edit = [&](JournalStep step, const MapEdit& change) {
        change.apply(*session);
        records.push_back({step, encodeMapEdit(change)});
    };
    auto move = [&](JournalStep step) { records.push_back({step, {}}); };
    edit(JournalStep::edit, MapEdit::paint(*session, listOf({0}), "S1"));
    edit(JournalStep::editMergedIntoLast, MapEdit::paint(*session, listOf({1}), "S1"));
    edit(JournalStep::editMergedIntoLast, MapEdit::paint(*session, listOf({4}), "S1"));
    edit(JournalStep::edit, MapEdit::paint(*session, CellSet::rectangle(3, {1, 1, 2, 1}), "F"));
    const std::string filled = stateOf(*session);
    const MapEdit blank = MapEdit::blankMap(*session, 2, 4);
    edit(JournalStep::edit, blank);
    move(JournalStep::undo);
    move(JournalStep::redo);
    blank.revert(*session);
    blank.apply(*session);
    edit(JournalStep::edit, MapEdit::paint(*session, listOf({7}), "N"));

    const auto replayed = startMap();
    const core::JournalReplay replay = replayMapJournal(records, *replayed);
    EXPECT_EQ(replay.error, "");
    // Eight records give four steps: the stroke with its two merged records is one, then the fill,
    // the new map and the paint on it.
    EXPECT_EQ(replay.steps, 4u);
    EXPECT_EQ(stateOf(*replayed), stateOf(*session));
    EXPECT_EQ(stateOf(*replayed), "2\r\n4\r\n0000\r\n0000\r\n0000\r\n00N\r\n");

    // Undone twice: the new map and the paint on it are gone; then one undo more takes
    // the fill, and one more the whole stroke.
    records.push_back({JournalStep::undo, {}});
    records.push_back({JournalStep::undo, {}});
    const auto undone = startMap();
    replayMapJournal(records, *undone);
    EXPECT_EQ(stateOf(*undone), filled);
    records.push_back({JournalStep::undo, {}});
    records.push_back({JournalStep::undo, {}});
    const auto untouched = startMap();
    EXPECT_EQ(replayMapJournal(records, *untouched).done, 0u);
    EXPECT_EQ(stateOf(*untouched), stateOf(*startMap()));

    // An edit made on a map of another size does not fit.
    records.push_back({JournalStep::edit, encodeMapEdit(MapEdit::paint(*session, listOf({7}), "N"))});
    // After four undos the map is 3 × 2 again, while the last edit was made on the session's 2 × 4
    // map. The message counts records from 1, so it names number 13.
    const auto other = startMap();
    EXPECT_EQ(replayMapJournal(records, *other).error, "record " + std::to_string(records.size()) + " holds no edit that fits the document");
}

// A paint and a new map made before the journal began, undone past its start: the
// new map's undo fits only the map of the size it gave.
TEST(MapJournal, ReplaysUndosOfStepsMadeBeforeTheJournalBegan)
{
    const auto session = startMap();
    const std::string started = stateOf(*session);
    const MapEdit painted = MapEdit::paint(*session, listOf({0}), "P");
    painted.apply(*session);
    const MapEdit blank = MapEdit::blankMap(*session, 2, 4);
    blank.apply(*session);
    const std::vector<JournalRecord> records = {
        {JournalStep::undoBeforeStart, encodeMapEdit(blank)},
        {JournalStep::undoBeforeStart, encodeMapEdit(painted)},
        {JournalStep::redo, {}},
    };

    // Replay starts from a copy of where the session stood when the journal began, the blank 2 × 4
    // map. The two undos lead back to the start map and the redo puts the "P" in again, hence two
    // steps with one done.
    const auto replayed = parseMap(stateOf(*session)).map;
    const core::JournalReplay replay = replayMapJournal(records, *replayed);
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.steps, 2u);
    EXPECT_EQ(replay.done, 1u);
    blank.revert(*session);
    EXPECT_EQ(stateOf(*replayed), stateOf(*session));
    EXPECT_NE(stateOf(*replayed), started);

    const auto notResized = startMap();
    EXPECT_EQ(replayMapJournal(records, *notResized).error, "record 1 holds no edit that fits the document");
}

} // namespace
