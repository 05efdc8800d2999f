#include "fakemaptoolhost.h"
#include "leftjournals.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "tempfolder.h"
#include "tools/bucketfilltool.h"
#include "tools/stamptool.h"

namespace {

// A stamp drag, a random fill and an undo of the fill, as the journal keeps them: the
// drag is one step, each cell keeps its own code, and the replay gives what a save of
// the document writes.
TEST(ToolsJournal, ReplaysAStampDragAndARandomFillAsTheDocumentHasThem)
{
    TempFolder folder;
    const std::string start = "4\r\n3\r\n00000000\r\n00000000\r\n00000000\r\n";
    std::string saved;
    {
        FakeMapToolHost host(start);
        host.document().journal().setFolder(folder.path());
        host.document().reset(parseMap(start).map, "");
        host.stampTaken = MapStamp(*parseMap("1\r\n2\r\nA1\r\nB1\r\n").map, {0, 0, 1, 2});
        StampTool stamp(host);
        stamp.press(at(0));
        for (const int cell : {1, 2, 3})
            stamp.drag(at(cell));
        stamp.release(at(3));
        host.random.toggle("C1");
        host.random.toggle("D1");
        host.random.setOn(true);
        BucketFillTool(host).press(at(8));
        host.document().undo();
        host.document().redo();
        ASSERT_EQ(host.steps(), 2);
        saved = host.bytes();
    }
    const std::vector<std::string> journals = journalsIn(folder.path());
    ASSERT_EQ(journals.size(), 1u);
    const core::JournalRead read = core::readJournalFile(journals[0]);
    ASSERT_TRUE(read.contents);
    const std::shared_ptr<MAP> replayed = parseMap(read.contents->base.model).map;
    const core::JournalReplay replay = replayMapJournal(read.contents->records, *replayed);
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.steps, 2u);
    EXPECT_EQ(formatMap(*replayed), saved);
}

} // namespace
