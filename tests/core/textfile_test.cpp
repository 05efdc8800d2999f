/*
 * Checks that saving text turns é into one byte and adds one line end, and that reading takes off
 * just that one, so line ends of the text itself survive and a file without any is read whole.
 */
#include "textfile.h"

#include <gtest/gtest.h>

TEST(TextFile, WritesTheTextAndOneLineEnd)
{
    EXPECT_EQ(core::textFileBytes("8 8\r\n0"), "8 8\r\n0\r\n");
    EXPECT_EQ(core::textFileBytes(""), "\r\n");
    EXPECT_EQ(core::textFileBytes("Sens de Départ"), "Sens de D\xE9part\r\n");
}

TEST(TextFile, ReadsBackWhatWasSaved)
{
    for (const std::string text : {"", "1\r\n0 0 3 terrain 0 0", "ligne\r\n\r\n", "été"}) {
        EXPECT_EQ(core::textOfFile(core::textFileBytes(text)), text);
        EXPECT_EQ(core::textFileBytes(core::textOfFile(core::textFileBytes(text))), core::textFileBytes(text));
    }
    EXPECT_EQ(core::textOfFile("no line end"), "no line end");
}
