/*
 * Runs core::quotedText over a table of texts and the exact form each must take: in double quotes,
 * cut after 40 characters with the full size in bytes behind, and with control characters, broken
 * UTF-8 and direction marks written as escapes.
 */
#include "quotedtext.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedText, CutsLongTextAndEscapesWhatATerminalWouldObey)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    const std::string forty(40, 'a');
    // The cut counts characters, the note bytes: 20 letters and 30 two-byte characters are 50
    // characters in 80 bytes, of which the first 40 stay. An escaped byte counts as one character,
    // so 39 letters and one \x1B fill the limit.
    const Case cases[] = {
        {"abc", "\"abc\""},
        {"", "\"\""},
        {forty, "\"" + forty + "\""},
        {forty + "b", "\"" + forty + "…\" (41 bytes)"},
        {std::string(60'000'000, '7'), "\"" + std::string(40, '7') + "…\" (60000000 bytes)"},
        {"\x1b[2J\x1b[H", "\"\\x1B[2J\\x1B[H\""},
        {"a\tb\r\nc\x7f", "\"a\\tb\\r\\nc\\x7F\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"caf\xe9", "\"caf\\xE9\"", }, // a Windows-1252 byte, no UTF-8
        {"\xc2\x9b" "31m", "\"\\u009B31m\""}, // C1 control sequence introducer
        {"abc\xe2\x80\xae" "cba", "\"abc\\u202Ecba\""}, // right-to-left override
        {"\xe2\x80", "\"\\xE2\\x80\""}, // a sequence cut short
        // The cut falls after the 40th character, never inside one.
        {std::string(20, 'a') + [] { std::string s; for (int i = 0; i < 30; ++i) s += "\xc3\xa9"; return s; }(),
            "\"" + std::string(20, 'a') + [] { std::string s; for (int i = 0; i < 20; ++i) s += "\xc3\xa9"; return s; }() + "…\" (80 bytes)"},
        {std::string(39, 'a') + "\x1b\x1b", "\"" + std::string(39, 'a') + "\\x1B…\" (41 bytes)"},
    };
    // The message shows at most 60 bytes of the text, as one case is 60 million bytes long.
    for (const Case& c : cases)
        EXPECT_EQ(core::quotedText(c.text), c.quoted) << c.text.substr(0, 60);
}

} // namespace
