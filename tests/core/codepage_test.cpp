/*
 * Checks the conversion from UTF-8 to Windows-1252 and back on sample text, on all 256 byte
 * values, and on text that has no counterpart in the code page.
 */
#include "codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, ConvertsBetweenUtf8AndWindows1252)
{
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain ASCII\r\n", "plain ASCII\r\n"},
        {"téléporter à Noël", "t\xE9l\xE9porter \xE0 No\xEBl"},
        {"€ “œ” …", "\x80 \x93\x9C\x94 \x85"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::toWindows1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(core::fromWindows1252(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Codepage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(core::toWindows1252(core::fromWindows1252(all)), all);
}

TEST(Codepage, UnmappableAndMalformedTextBecomesQuestionMarks)
{
    EXPECT_EQ(core::toWindows1252("日本"), "??");
    EXPECT_EQ(core::toWindows1252("a\xC3"), "a?");
    // The literal is split because a hex escape takes in every hex digit that follows, so the b
    // would become part of the number.
    EXPECT_EQ(core::toWindows1252("\xFF" "b"), "?b");
    // Each byte of an overlong form gives its own mark: two for C0 B9, three for E0 80 8A.
    EXPECT_EQ(core::toWindows1252("caf\xC0\xB9 \xE0\x80\x8A"), "caf?? ???") << "overlong forms hide no character";
}
