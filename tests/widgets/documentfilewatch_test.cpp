#include "documentfilewatch.h"

#include "otherprogram.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fstream>

namespace {

class DocumentFileWatchTest : public ::testing::Test {
protected:
    DocumentFileWatchTest()
    {
        writeBytes(file, "2 1\r\n 1  1 \r\n");
        watch.watch(core::FileIdentity::of(file));
    }

    // Lets the system's notices of the last change come in; the changes told so far.
    int told()
    {
        processEventsUntil([] { return false; }, 300);
        return int(changes.count());
    }

    TempFolder folder;
    const std::string file = folder.file("a.map");
    DocumentFileWatch watch;
    QSignalSpy changes{&watch, &DocumentFileWatch::changedOnDisk};
};

TEST_F(DocumentFileWatchTest, FollowsTheFileThroughReplacesByRename)
{
    replaceByRename(file, "2 1\r\n 2  2 \r\n");
    ASSERT_TRUE(processEventsUntil([&] { return changes.count() > 0; }));
    EXPECT_EQ(told(), 1) << "one change, told once";

    // The watch moved to the file put in place: a change written into it is seen.
    std::ofstream(file, std::ios::app) << " 3 ";
    ASSERT_TRUE(processEventsUntil([&] { return changes.count() > 1; }));

    replaceByRename(folder.file("other.map"), "x");
    EXPECT_EQ(told(), 2) << "another file of the folder is no change";
}

TEST_F(DocumentFileWatchTest, TheDocumentsOwnSaveIsNoChange)
{
    replaceByRename(file, "2 1\r\n 4  4 \r\n");
    watch.watch(core::FileIdentity::of(file));
    EXPECT_EQ(told(), 0);

    // Bytes written again as they were change nothing either.
    writeBytes(file, "2 1\r\n 4  4 \r\n");
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(watch.file().matchNow(), core::BaseMatch::matches);

    watch.stop();
    replaceByRename(file, "1 1\r\n 5 \r\n");
    EXPECT_EQ(told(), 0) << "a document with no file watches none";
}

} // namespace
