/*
 * Checks the writer and reader of text records made of numbers and text fields. The writer appends
 * to one run of bytes and keeps track of the column, which decides how far a zone is filled with
 * blanks. The reader moves through its input one field per call and tells by its result whether
 * the field fitted, so the order of the calls is part of each test.
 */
#include "textrecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using core::RecordReader;
using core::RecordWriter;

namespace {

// The function gets a fresh writer, so its column starts at 0 in each case.
struct PrintCase {
    const char* name;
    std::function<void(RecordWriter&)> print;
    std::string bytes;
};

TEST(RecordWriter, PrintsStatementsByteForByte)
{
    // The next zone begins after 14 characters of the current line: " 3 " needs 11 blanks, " 20 "
    // needs 10, and the x after a line end inside a text needs 13.
    const std::vector<PrintCase> cases = {
        {"two integers and a comma", [](RecordWriter& w) { w.integer(3); w.nextZone(); w.integer(3); w.endLine(); },
            " 3 " + std::string(11, ' ') + " 3 \r\n"},
        {"second integer at column 15", [](RecordWriter& w) { w.integer(20); w.nextZone(); w.integer(15); w.endLine(); },
            " 20 " + std::string(10, ' ') + " 15 \r\n"},
        {"integers with semicolons", [](RecordWriter& w) { w.integer(0); w.integer(0); w.integer(0); w.endLine(); },
            " 0  0  0 \r\n"},
        {"negative integer", [](RecordWriter& w) { w.integer(-1); }, "-1 "},
        {"negative after positive", [](RecordWriter& w) { w.integer(5); w.integer(-12); }, " 5 -12 "},
        {"extreme integers", [](RecordWriter& w) { w.integer(INT32_MIN); w.integer(INT32_MAX); },
            "-2147483648  2147483647 "},
        {"multi-line text", [](RecordWriter& w) { w.text("8 8\r\n0"); w.endLine(); }, "8 8\r\n0\r\n"},
        {"text in Windows-1252", [](RecordWriter& w) { w.text("Départ"); }, "D\xE9part"},
        {"comma after a text line end counts from the new line", [](RecordWriter& w) { w.text("abc\r\nx"); w.nextZone(); w.integer(1); },
            "abc\r\nx" + std::string(13, ' ') + " 1 "},
        {"empty statement", [](RecordWriter& w) { w.endLine(); }, "\r\n"},
    };
    for (const auto& c : cases) {
        RecordWriter writer;
        c.print(writer);
        EXPECT_EQ(writer.bytes(), c.bytes) << c.name;
    }
}

TEST(RecordReader, ReadsIntegersHoweverTheyAreSpread)
{
    // The first input ends in a blank and a line end, which must not count as one more field when
    // the reader is asked whether it is at the end.
    const std::vector<std::string> inputs = {
        " 3 " + std::string(11, ' ') + " 3 \r\n", "3,3", "3\r\n3", "3      3", "3\n3", "3\r3", "+3 3", "\t3\t3",
    };
    for (const auto& input : inputs) {
        RecordReader reader(input);
        std::int32_t a = 0, b = 0;
        EXPECT_TRUE(reader.integer(a)) << input;
        EXPECT_TRUE(reader.integer(b)) << input;
        EXPECT_EQ(a, 3) << input;
        EXPECT_EQ(b, 3) << input;
        EXPECT_TRUE(reader.atEnd()) << input;
    }
}

TEST(RecordReader, AFailedReadLeavesTheTargetAlone)
{
    // A failed read still uses up its field, otherwise the reader would stay at abc. The first
    // comma closes the field of -32768 and the second closes an empty one, so 1.5 and 9 come next.
    RecordReader reader(" 7 abc 70000 -32768 ,, 1.5 9");
    std::int32_t wide = 1;
    std::int16_t narrow = 2;
    EXPECT_TRUE(reader.integer(wide));
    EXPECT_EQ(wide, 7);
    EXPECT_FALSE(reader.integer(wide)) << "no number";
    EXPECT_FALSE(reader.integer(narrow)) << "beyond 16 bits";
    EXPECT_TRUE(reader.integer(narrow));
    EXPECT_EQ(narrow, -32768);
    EXPECT_FALSE(reader.integer(wide)) << "empty field between commas";
    EXPECT_FALSE(reader.integer(wide)) << "not a whole number";
    EXPECT_EQ(wide, 7);
    EXPECT_TRUE(reader.integer(wide));
    EXPECT_EQ(wide, 9);
    EXPECT_FALSE(reader.integer(wide)) << "past the end";
    EXPECT_EQ(wide, 9);
}

TEST(RecordReader, ReadsTextFields)
{
    // Quotes are removed and keep the comma inside them; the word after the closing quote is
    // dropped up to the next comma. The blank line gives an empty field, and the last field needs
    // no line end.
    RecordReader reader("20\r\n2\r\n0010\n  \"a, b\" rest,next\r\n\r\n\xE9t\xE9");
    std::vector<std::string> fields;
    std::string field;
    while (reader.text(field))
        fields.push_back(field);
    const std::vector<std::string> expected = {"20", "2", "0010", "a, b", "next", "", "été"};
    EXPECT_EQ(fields, expected);
}

} // namespace
