/*
 * Builds edit journals in memory, writes them to files and checks what recoverCommand makes of
 * them and what checkCommand says about them. A journal is a head that names its base, a file or a
 * model held in the journal, followed by encoded records. The tests apply the same edits to a
 * terrain or map of their own, so the file recovered can be compared with what the session held.
 * The head must be made before the base changes, and each edit must be built on the state that the
 * earlier ones left. Recover writes its report to stdout and its warnings and refusals to stderr,
 * while check reports on stdout.
 */
#include "commands.h"

#include "fileio.h"
#include "journalbase.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "tempfolder.h"
#include "terrainfile.h"
#include "terrainjournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <variant>

namespace {

using core::JournalBase;
using core::JournalRecord;
using core::JournalStep;
using core::TerrainEdit;

// Six different values, so that a cell moved or taken from the wrong row shows in the output.
const std::string terrain3x2 = " 3             2 \r\n 1  2  3 \r\n 4  5  6 \r\n";

class Recover : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return folder.file(name); }

    // Takes the command as a function pointer, so recover and check share one capture. Both texts
    // are replaced by each call, so they must be checked before the next one.
    int run(int (*command)(const std::vector<std::string>&), std::vector<std::string> arguments)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = command(std::move(arguments));
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // A journal on the terrain file t.map: a fill of the top row, a paint of two cells
    // as one stroke, undone, and a new size. `terrain` gets what the session made.
    std::string terrainJournal(core::TerrainMap& terrain)
    {
        // Comes first, since the head below is made from this file as it is on disk. It also
        // resets t.map, so a test that wants the file changed must write it after this call.
        writeBytes(file("t.map"), terrain3x2);
        core::parseTerrain(terrain3x2, terrain);
        std::string journal = core::encodeJournalHead(std::get<JournalBase>(core::baseOfFile(JournalBase::Kind::terrain, file("t.map"))));
        // An undo has no edit of its own, so a null pointer gives a record with an empty body.
        auto add = [&](JournalStep step, const TerrainEdit* edit) {
            journal += core::encodeJournalRecord({step, edit ? core::encodeTerrainEdit(*edit) : std::string()});
        };
        // The top row becomes 9 9 9 over 4 5 6. The edit is made from the cells before redo() puts
        // it on the terrain.
        const TerrainEdit fill = TerrainEdit::ofRectangle(terrain.cells, 0, 0, 3, 1, [](auto, auto) { return std::optional<std::int16_t>(9); });
        fill.redo(terrain);
        add(JournalStep::edit, &fill);
        // Two cells set in one TerrainEdit form one step, so the single undo takes both back and
        // the lower row is 4 5 6 again. The journal still gets both records, the edit and its
        // undo.
        TerrainEdit stroke;
        stroke.setCell(terrain, 0, 1, 7);
        stroke.setCell(terrain, 1, 1, 7);
        stroke.undo(terrain);
        add(JournalStep::edit, &stroke);
        add(JournalStep::undo, nullptr);
        // Built on the terrain after the fill and the undo: cut to 2 × 2 it holds 9 9 over 4 5.
        // This is the fourth record.
        const TerrainEdit resized = TerrainEdit::ofSize(terrain, 2, 2);
        resized.redo(terrain);
        add(JournalStep::edit, &resized);
        return journal;
    }

    TempFolder folder;
    std::string out;
    std::string err;
};

TEST_F(Recover, WritesTheTerrainTheEditorWouldHaveSaved)
{
    auto session = std::make_unique<core::TerrainMap>();
    writeBytes(file("t.journal"), terrainJournal(*session));
    ASSERT_EQ(run(recoverCommand, {file("t.journal"), file("out.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("out.map")), core::formatTerrain(*session));
    // The literal stands beside the comparison with the session, which alone would not notice a
    // mistake that both sides share.
    EXPECT_EQ(readBytes(file("out.map")), " 2             2 \r\n 9  9 \r\n 4  5 \r\n");
    EXPECT_EQ(out, file("t.journal") + ": 4 records replayed onto the terrain file \"" + file("t.map") + "\", written to " + file("out.map") + "\n");
    EXPECT_EQ(err, "");

    // Onto the file the journal began on, which then no longer matches it.
    ASSERT_EQ(run(recoverCommand, {file("t.journal"), file("t.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("t.map")), core::formatTerrain(*session));
    // The recovery just written to t.map changed the base, so the same journal is refused the
    // second time.
    EXPECT_EQ(run(recoverCommand, {file("t.journal"), file("out.map")}), 1);
    EXPECT_NE(err.find("the file \"" + file("t.map") + "\" has changed since the journal began"), std::string::npos) << err;
}

TEST_F(Recover, AProjectsJournalGivesItsTerrain)
{
    // A project's journal: its file and texts after the head, texts typed between the
    // edits, and a new project's step, undone and done again.
    auto session = std::make_unique<core::TerrainMap>();
    std::string journal = terrainJournal(*session);
    const core::ProjectIdentity project{"", "grange", {"8 8\r\n0", "8 8\r\n0"}, {"1", "1"}};
    // Built on the 2 × 2 terrain that the first four records leave, so it has to follow
    // terrainJournal().
    const TerrainEdit resized = TerrainEdit::ofSize(*session, 3, 1);
    // Once is enough: the edit, its undo and its redo in the journal add up to one application.
    resized.redo(*session);
    for (const JournalRecord& record : {core::fileRecord(file("t.map"), "t"), core::typedTextRecord(core::TextField::script, "2"),
             JournalRecord{JournalStep::edit, core::encodeTerrainStep(resized, &project)}, JournalRecord{JournalStep::undo, {}},
             JournalRecord{JournalStep::redo, {}}, core::typedTextRecord(core::TextField::dialogue, "Au revoir")})
        journal += core::encodeJournalRecord(record);
    writeBytes(file("p.journal"), journal);

    ASSERT_EQ(run(recoverCommand, {file("p.journal"), file("out.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("out.map")), core::formatTerrain(*session));
    EXPECT_EQ(err, "");
    EXPECT_EQ(run(checkCommand, {file("p.journal")}), 0);
    // Four records from terrainJournal() and the six added here. The file still matches because
    // the recovery went to out.map and not to t.map.
    EXPECT_EQ(out, file("p.journal") + ": journal of the terrain file \"" + file("t.map")
            + "\", 10 records whole; the file is as the journal began\n");
}

TEST_F(Recover, ANewMapComesFromTheModelItsJournalHolds)
{
    const auto map = parseMap("2\r\n2\r\n0001\r\n0203\r\n").map;
    // The head holds the map's text itself, taken before the edits. No map file exists for recover
    // to read.
    std::string journal = core::encodeJournalHead(core::baseOfModel(JournalBase::Kind::map, formatMap(*map)));
    MapEdit stroke = MapEdit::paint(*map, CellSet::list({0}), "AA");
    stroke.apply(*map);
    journal += core::encodeJournalRecord({JournalStep::edit, encodeMapEdit(stroke)});
    // Cell 3 of a map two wide is column 1, row 1. Its record is merged into the one before, so
    // the two make one stroke, yet the report counts both records.
    const MapEdit more = MapEdit::paint(*map, CellSet::list({3}), "AA");
    more.apply(*map);
    journal += core::encodeJournalRecord({JournalStep::editMergedIntoLast, encodeMapEdit(more)});
    writeBytes(file("m.journal"), journal);

    ASSERT_EQ(run(recoverCommand, {file("m.journal"), file("m.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("m.map")), "2\r\n2\r\nAA01\r\n02AA\r\n");
    EXPECT_EQ(out, file("m.journal") + ": 2 records replayed onto a new tile map, written to " + file("m.map") + "\n");
}

TEST_F(Recover, ATornTailGivesTheWholeRecordsBeforeIt)
{
    auto session = std::make_unique<core::TerrainMap>();
    std::string journal = terrainJournal(*session);
    const std::size_t whole = journal.size();
    // The first 6 of the 9 bytes an undo record takes. Were it replayed, it would take back the
    // new size and the terrain would be 3 × 2 again.
    journal += core::encodeJournalRecord({JournalStep::undo, {}}).substr(0, 6);
    writeBytes(file("t.journal"), journal);

    // The same damage counts differently in the two commands: recover succeeds with a warning,
    // since it could write the whole records, while check returns 1.
    ASSERT_EQ(run(recoverCommand, {file("t.journal"), file("out.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("out.map")), core::formatTerrain(*session));
    EXPECT_EQ(err, "tolvek-cli: " + file("t.journal") + ": the record at byte " + std::to_string(whole)
            + " is cut short: it needs 9 bytes, 6 are left; the records before it are recovered\n");

    EXPECT_EQ(run(checkCommand, {file("t.journal")}), 1);
    EXPECT_EQ(out, file("t.journal") + ": journal of the terrain file \"" + file("t.map") + "\", 4 records whole, then damage from byte "
            + std::to_string(whole) + ": the record at byte " + std::to_string(whole)
            + " is cut short: it needs 9 bytes, 6 are left; the file is as the journal began\n");
}

TEST_F(Recover, RefusesWhatItCannotReplay)
{
    auto session = std::make_unique<core::TerrainMap>();
    writeBytes(file("t.journal"), terrainJournal(*session));
    writeBytes(file("other.journal"), terrainJournal(*session));
    // One digit changed and the length kept, so the file's size alone would not show the change.
    // Must come after the calls of terrainJournal(), which write t.map anew.
    writeBytes(file("t.map"), " 3             2 \r\n 1  2  3 \r\n 4  5  7 \r\n");
    // The head is put together by hand, since baseOfFile() would need the file that has to be
    // absent here.
    writeBytes(file("gone.journal"), core::encodeJournalHead({JournalBase::Kind::terrain, file("gone.map"), 1, 1, 1, {}}));
    writeBytes(file("junk.journal"), "not a journal");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{file("t.journal"), file("out.map")}, 1, "the file \"" + file("t.map") + "\" has changed since the journal began; its edits are not replayed onto it"},
        {{file("gone.journal"), file("out.map")}, 1, "the file the journal began on cannot be read: " + file("gone.map") + ": "},
        {{file("junk.journal"), file("out.map")}, 1, file("junk.journal") + ": it is no journal"},
        {{file("none.journal"), file("out.map")}, 1, file("none.journal") + ": "},
        {{file("t.journal"), file("t.journal")}, 1, "this is the journal"},
        {{file("t.journal")}, 2, "recover takes a journal and the file to write"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(recoverCommand, c.arguments), c.status) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // A refusal leaves stdout empty, so a script that reads the report gets nothing to mistake
        // for success.
        EXPECT_EQ(out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(file("out.map")));
}

TEST_F(Recover, RefusesABaseOutsideATerrainsSize)
{
    // A file the editors read leniently, and a new terrain's model, each declaring a size
    // that check rejects; a later new size would hide the first from the written file.
    writeBytes(file("wide.map"), " 1002          1 \r\n 0 \r\n");
    // 1002 is one more than a terrain's 1001 columns. The parser still takes the size, which lets
    // the test build an edit on it.
    auto wide = std::make_unique<core::TerrainMap>();
    core::parseTerrain(readBytes(file("wide.map")), *wide);
    // The edit brings the terrain down to a valid 2 × 2, so a check of the result alone would
    // pass; the base has to be checked before the replay.
    writeBytes(file("wide.journal"), core::encodeJournalHead(std::get<JournalBase>(core::baseOfFile(JournalBase::Kind::terrain, file("wide.map"))))
            + core::encodeJournalRecord({JournalStep::edit, core::encodeTerrainEdit(TerrainEdit::ofSize(*wide, 2, 2))}));
    // The base is text in the journal here, with a negative width, and no record follows.
    writeBytes(file("negative.journal"), core::encodeJournalHead(core::baseOfModel(JournalBase::Kind::terrain, "-2             3 \r\n")));
    const struct {
        const char* journal;
        std::string message;
    } cases[] = {
        {"wide.journal", "the terrain file \"" + file("wide.map") + "\" declares 1002 × 1 cells"},
        {"negative.journal", "a new terrain declares -2 × 3 cells"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(recoverCommand, {file(c.journal), file("out.map")}), 1) << c.journal;
        EXPECT_EQ(err, "tolvek-cli: " + file(c.journal) + ": " + c.message + ", outside a terrain's 0 to 1001 each way; its edits are not replayed\n");
    }
    EXPECT_FALSE(std::filesystem::exists(file("out.map")));
}

TEST_F(Recover, BothCommandsReadAJournalUpToTheSameLimitAndNameIt)
{
    // Over the 64 MB of other files: a whole journal and a tail of zeros, as a crash on a
    // file system that had grown the file leaves it.
    auto session = std::make_unique<core::TerrainMap>();
    const std::string journal = terrainJournal(*session);
    writeBytes(file("long.journal"), journal);
    // One byte more than other files may have. The bytes that resize_file() adds are zeros, so the
    // journal is whole up to its old size.
    std::filesystem::resize_file(file("long.journal"), core::maxReadBytes + 1);
    // The damage is placed where the zeros start, right after the fourth record.
    const std::string damage = "damage from byte " + std::to_string(journal.size()) + ": the record at byte "
        + std::to_string(journal.size()) + " is damaged";
    EXPECT_EQ(run(checkCommand, {file("long.journal")}), 1);
    EXPECT_NE(out.find("4 records whole, then " + damage), std::string::npos) << out;
    ASSERT_EQ(run(recoverCommand, {file("long.journal"), file("out.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("out.map")), core::formatTerrain(*session));

    writeBytes(file("huge.journal"), journal);
    // One byte over the journals' own limit. A size past it is refused as a whole, even though the
    // records at the front are sound.
    std::filesystem::resize_file(file("huge.journal"), core::maxJournalFileBytes + 1);
    const std::string tooLarge = file("huge.journal") + ": the file is larger than 1024 MB (1073741824 bytes), the most that is read\n";
    EXPECT_EQ(run(checkCommand, {file("huge.journal")}), 1);
    // The same sentence from both commands, but check prints it on stdout as its finding and
    // recover on stderr with the program's name.
    EXPECT_EQ(out, tooLarge);
    EXPECT_EQ(run(recoverCommand, {file("huge.journal"), file("huge.map")}), 1);
    EXPECT_EQ(err, "tolvek-cli: " + tooLarge);
    EXPECT_FALSE(std::filesystem::exists(file("huge.map")));
}

TEST_F(Recover, OntoAFileReplaysTheEditsWhereItsCellsStillMatchTheBase)
{
    auto session = std::make_unique<core::TerrainMap>();
    writeBytes(file("t.journal"), terrainJournal(*session));
    // Since the journal began, (1, 0), which the fill changed, and (0, 1), which no step
    // kept, were changed too.
    writeBytes(file("t.map"), " 3             2 \r\n 1  8  3 \r\n 6  5  6 \r\n");
    ASSERT_EQ(run(recoverCommand, {"--onto", file("t.map"), file("t.journal"), file("out.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("out.map")), " 2             2 \r\n 9  8 \r\n 6  5 \r\n");
    EXPECT_EQ(err, "tolvek-cli: " + file("t.map") + ": cell (1, 0) holds 8, while the journal's edits began from 2: it keeps 8, not the journal's 9\n");
    EXPECT_EQ(out, file("t.journal") + ": 4 records replayed cell by cell onto " + file("t.map") + ", written to " + file("out.map") + "; 1 cell kept from " + file("t.map") + "\n");

    // A terrain of another size keeps it, and says so.
    writeBytes(file("wide.map"), " 4             2 \r\n 1  2  3  4 \r\n 4  5  6  7 \r\n");
    // The option may stand before or after the other arguments, and the file given to --onto may
    // also be the one written. Here the top row's first three cells match and become 9, while the
    // fourth column, outside the journal's terrain, keeps its 4.
    ASSERT_EQ(run(recoverCommand, {file("t.journal"), file("wide.map"), "--onto", file("wide.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("wide.map")), " 4             2 \r\n 9  9  9  4 \r\n 4  5  6  7 \r\n");
    EXPECT_EQ(err, "tolvek-cli: " + file("wide.map") + ": its size is 4 × 2, while the journal's edits began from 3 × 2: it keeps 4 × 2, not the journal's 2 × 2\n");
}

TEST_F(Recover, OntoAMapMatchesCellsByColumnAndRow)
{
    // A new 2 × 2 map, whose cells (0, 0) and (1, 1) were painted in one stroke.
    const auto map = parseMap("2\r\n2\r\n0001\r\n0203\r\n").map;
    std::string journal = core::encodeJournalHead(core::baseOfModel(JournalBase::Kind::map, formatMap(*map)));
    MapEdit stroke = MapEdit::paint(*map, CellSet::list({0}), "AA");
    stroke.apply(*map);
    journal += core::encodeJournalRecord({JournalStep::edit, encodeMapEdit(stroke)});
    // Index 3 is (1, 1) in this map of width 2.
    const MapEdit more = MapEdit::paint(*map, CellSet::list({3}), "AA");
    more.apply(*map);
    journal += core::encodeJournalRecord({JournalStep::editMergedIntoLast, encodeMapEdit(more)});
    writeBytes(file("m.journal"), journal);

    // In the second case the map is 3 wide, where index 3 is (0, 1) and holds 03, just the value
    // the journal began from. Matching by index would paint that cell without a word; by column
    // and row it is (1, 1), which holds 04 and is kept.
    const struct {
        const char* onto;
        const char* written;
        std::string told;
    } cases[] = {
        {"2\r\n2\r\nBB01\r\n0203\r\n", "2\r\n2\r\nBB01\r\n02AA\r\n", ": cell (0, 0) holds BB, while the journal's edits began from 00: it keeps BB, not the journal's AA\n"},
        {"3\r\n2\r\n000102\r\n030405\r\n", "3\r\n2\r\nAA0102\r\n030405\r\n", ": cell (1, 1) holds 04, while the journal's edits began from 03: it keeps 04, not the journal's AA\n"},
    };
    for (const auto& c : cases) {
        writeBytes(file("onto.map"), c.onto);
        // Cells that are kept do not make the command fail: the status is 0 and stderr names the
        // cell.
        ASSERT_EQ(run(recoverCommand, {file("m.journal"), file("out.map"), "--onto", file("onto.map")}), 0) << err;
        EXPECT_EQ(readBytes(file("out.map")), c.written);
        EXPECT_EQ(err, "tolvek-cli: " + file("onto.map") + c.told);
    }
}

TEST_F(Recover, OntoRefusesAFileItCannotRead)
{
    auto session = std::make_unique<core::TerrainMap>();
    writeBytes(file("t.journal"), terrainJournal(*session));
    // Exists but has no content, unlike none.map below, which is not there. The journal and its
    // own base are in order, so the refusal comes from the --onto file.
    writeBytes(file("empty.map"), "");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--onto", file("empty.map"), file("t.journal"), file("out.map")}, file("empty.map") + " holds no terrain"},
        {{"--onto", file("none.map"), file("t.journal"), file("out.map")}, file("none.map") + ": "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(recoverCommand, c.arguments), 1) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(file("out.map")));
}

TEST_F(Recover, CheckTellsAJournalByItsBytesWhateverItsName)
{
    auto session = std::make_unique<core::TerrainMap>();
    writeBytes(file("t.journal"), terrainJournal(*session));
    // The record is encoded as usual, so its frame is whole and the fault shows only when its body
    // is decoded as a map edit. The file is called "bad", with no extension to tell that it is a
    // journal.
    std::string badEdit = core::encodeJournalHead(core::baseOfModel(JournalBase::Kind::map, "1\r\n1\r\n00\r\n"));
    const std::size_t head = badEdit.size();
    badEdit += core::encodeJournalRecord({JournalStep::edit, "no edit"});
    writeBytes(file("bad"), badEdit);

    EXPECT_EQ(run(checkCommand, {file("t.journal")}), 0);
    EXPECT_EQ(out, file("t.journal") + ": journal of the terrain file \"" + file("t.map") + "\", 4 records whole; the file is as the journal began\n");
    // A changed base does not make the journal itself damaged, so check still returns 0 and tells
    // what recover can do with it.
    writeBytes(file("t.map"), "changed");
    EXPECT_EQ(run(checkCommand, {file("t.journal")}), 0);
    EXPECT_NE(out.find("; the file has changed since the journal began: recover replays it only --onto a file\n"), std::string::npos) << out;

    EXPECT_EQ(run(checkCommand, {file("bad")}), 1);
    // The damage is placed at the start of the record, which is the length of the head since no
    // record comes before it.
    EXPECT_EQ(out, file("bad") + ": journal of a new tile map, 0 records whole, then damage from byte " + std::to_string(head)
            + ": the record at byte " + std::to_string(head) + " holds no map edit\n");
}

} // namespace
