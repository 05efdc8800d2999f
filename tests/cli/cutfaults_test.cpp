// tolvek-cli cut when the textures cannot all be put in place: it says what is on disk.
#include "commands.h"

#include "bmp.h"
#include "filecallfaults.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(CutFaults, SaysWhichTexturesAreReplaced)
{
    TempFolder folder;
    // One flat colour throughout, so the textures cut from it have equal bytes, and those of
    // p0.bmp can later stand for the old p2.bmp too.
    writeBytes(folder.file("set.bmp"), core::encodeBmp(core::makePicture(512, 64, 0xFF336699u)));
    const std::string out = folder.file("out");
    const auto cut = [&] {
        ::testing::internal::CaptureStderr();
        const int status = cutCommand({folder.file("set.bmp"), out, "--rows", "2"});
        return std::pair(status, ::testing::internal::GetCapturedStderr());
    };
    ASSERT_EQ(cut().first, 0);
    const std::string before = readBytes(out + "/p0.bmp");
    // A second colour makes a texture's new bytes differ from its old ones; otherwise the checks
    // below could not tell replaced from kept.
    writeBytes(folder.file("set.bmp"), core::encodeBmp(core::makePicture(512, 64, 0xFF996633u)));

    FileCallFaults calls;
    // The record takes the first rename, p0.bmp the second.
    calls.failAt(FileCallFaults::Call::rename, 4, EIO);
    EXPECT_EQ(cut(), std::pair(1, "tolvek-cli: " + out + "/p2.bmp: the disk could not be read or written (input/output error); no texture was replaced\n"));
    // p0.bmp already had its new picture when the fourth rename failed, so the old bytes here mean
    // that it was put back.
    EXPECT_EQ(readBytes(out + "/p0.bmp"), before);

    // Renames after the fourth fail as well, including those that would put p0.bmp and p1.bmp
    // back, so both keep the new picture.
    calls.failFrom(FileCallFaults::Call::rename, 4, EACCES);
    EXPECT_EQ(cut(), std::pair(1, "tolvek-cli: " + out + "/p2.bmp: permission denied; 2 textures hold their new picture "
                                  "all the same, as their old one could not be put back (" + out + "/p0.bmp: permission "
                                  "denied): " + out + "/p0.bmp " + out + "/p1.bmp; the others are as before, and the next "
                                  "cut into the folder tries to put them back\n"));
    EXPECT_NE(readBytes(out + "/p0.bmp"), before);
    EXPECT_EQ(readBytes(out + "/p2.bmp"), before);

    calls.clear();
    EXPECT_EQ(cut().first, 0);
    EXPECT_NE(readBytes(out + "/p2.bmp"), before);
}

} // namespace
