/*
 * Feeds byte strings to the terrain, collision, character and script checks and compares the first
 * problem reported, its line, column and message, with the expected one. The first test runs small
 * files from a table, each through the check named beside it. The second builds terrain files with
 * rows of 150 fields, puts one field variant at each position of the middle row in turn, and works
 * out the expected column from the text it built.
 */
#include "filecheck.h"

#include "collisiontable.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Check = std::function<std::optional<core::FileProblem>(std::string_view)>;

struct Case {
    const char* name;
    Check check;
    std::string bytes;
    int line; // 0: well formed
    int column;
    // A part of the expected message is enough, as it is searched for in the reported one.
    const char* message;
};

const std::string header3x2 = " 3 " + std::string(11, ' ') + " 2 \r\n";

TEST(FileCheck, FindsTheFirstProblemAndItsPlace)
{
    const std::string collisions = core::formatCollisionTable({});
    // A fault in a field is placed at the field's first character: in " 0  x  2 " the x is column
    // 5. Something missing is placed where the text stops: the row " 0  1 " has 6 characters, so
    // its missing third field is reported at column 7. A surplus field is itself the place, as the
    // 9 at column 15 of the long row.
    const std::vector<Case> cases = {
        {"worked terrain", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n 16  17  175 \r\n", 0, 0, ""},
        {"empty terrain", core::checkTerrainFile, "", 1, 1, "empty file"},
        {"terrain with LF alone", core::checkTerrainFile, " 3  2 \n", 1, 7, "an LF without CR"},
        {"terrain without last line end", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n 16  17  175 ", 3, 14, "does not end with CR LF"},
        {"short row", core::checkTerrainFile, header3x2 + " 0  1 \r\n 16  17  175 \r\n", 2, 7, "row 0: 3 fields expected, 2 found"},
        {"long row", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n 16  17  175  9 \r\n", 3, 15, "row 1: 3 fields expected, 4 found"},
        {"missing row", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n", 3, 1, "row 1 is missing"},
        {"word for a texture", core::checkTerrainFile, header3x2 + " 0  x  2 \r\n 16  17  175 \r\n", 2, 5, "\"x\" is not a whole number"},
        {"texture beyond 16 bits", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n 16  40000  175 \r\n", 3, 6, "40000 is outside"},
        {"width beyond the grid", core::checkTerrainFile, " 1002  1 \r\n", 1, 2, "width: 1002 is outside 0..1001"},
        {"commas as the editors read them", core::checkTerrainFile, "3,2\r\n 0, 1 ,2\r\n16\t17,175,\r\n", 0, 0, ""},
        {"a comma without its number", core::checkTerrainFile, header3x2 + " 0,,1  2 \r\n 16  17  175 \r\n", 2, 4, "row 0: a comma with no number before it"},
        {"a comma first", core::checkTerrainFile, ",3 2\r\n", 1, 1, "header: a comma with no number before it"},
        {"plus sign and leading zeros", core::checkTerrainFile, header3x2 + " +0  0001  -00002 \r\n 16  17  175 \r\n", 0, 0, ""},
        {"five digits within 16 bits", core::checkTerrainFile, header3x2 + " 32767  -32768  00175 \r\n 16  17  175 \r\n", 0, 0, ""},
        {"minus beyond 16 bits", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n 16  -32769  175 \r\n", 3, 6, "-32769 is outside"},
        {"a sign alone", core::checkTerrainFile, header3x2 + " 0  -  2 \r\n 16  17  175 \r\n", 2, 5, "\"-\" is not a whole number"},
        {"a minus inside", core::checkTerrainFile, header3x2 + " 0  1-2  2 \r\n 16  17  175 \r\n", 2, 5, "\"1-2\" is not a whole number"},
        {"rows after the last", core::checkTerrainFile, header3x2 + " 0  1  2 \r\n 16  17  175 \r\n\r\n", 4, 1, "text after the last row"},
        {"collision table", core::checkCollisionTable, collisions, 0, 0, ""},
        {"collision entry", core::checkCollisionTable, collisions.substr(0, 10) + "2" + collisions.substr(11), 3, 1, "entry 1 must be 0 or 1"},
        {"short collision table", core::checkCollisionTable, collisions.substr(0, 101), 33, 2, "does not end with CR LF"},
        {"characters of the help", core::checkCharacterFile, "23 13\r\n2\r\n16 14 5 2 1 2 miren.txt\r\n22 19 6 2 1 2  dorvan.txt\r\n", 0, 0, ""},
        {"no characters", core::checkCharacterFile, "8 8\r\n0\r\n", 0, 0, ""},
        {"missing character", core::checkCharacterFile, "8 8\r\n1\r\n", 3, 1, "character 0 is missing"},
        {"bad behaviour", core::checkCharacterFile, "8 8\r\n1\r\n1 2 3 4 7 2 x.txt\r\n", 3, 9, "behaviour: 7 is outside 0..1"},
        {"scripts of the help", core::checkScriptFile, "2\r\n10 15 2 miren.txt 0 0\r\n20 56 3 maison1 10 10\r\n", 0, 0, ""},
        {"new project's scripts", core::checkScriptFile, "1\r\n0 0 3 terrain 0 0\r\n", 0, 0, ""},
        {"unknown script type", core::checkScriptFile, "1\r\n0 0 4 terrain 0 0\r\n", 2, 5, "type: 4 is outside 1..3"},
        {"script after the last", core::checkScriptFile, "0\r\n0 0 3 terrain 0 0\r\n", 2, 1, "text after the last record"},
    };
    for (const Case& c : cases) {
        const auto problem = c.check(c.bytes);
        if (c.line == 0) {
            // The message is read only if there is a problem, since this text is built from an
            // optional that is empty when the check passes.
            EXPECT_FALSE(problem.has_value()) << c.name << ": " << (problem ? problem->message : "");
            continue;
        }
        // The assertion ends the test here, because the lines below read through the optional.
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_EQ(problem->line, c.line) << c.name;
        EXPECT_EQ(problem->column, c.column) << c.name;
        EXPECT_NE(problem->message.find(c.message), std::string::npos) << c.name << ": " << problem->message;
    }
}

// The column of field `index` (from 0) of a line, its fields separated by blanks.
int fieldColumn(const std::string& line, std::size_t index)
{
    std::size_t found = 0;
    // The increment stands last in the condition, so it runs only at the start of a field and
    // counts fields, not characters.
    for (std::size_t at = 0; at < line.size(); ++at)
        if (line[at] != ' ' && line[at] != '\t' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') && found++ == index)
            return int(at) + 1;
    return 0;
}

// Rows long enough to be checked 64 bytes at a time, with one fault, or one field in an
// unusual but sound form, put in the middle row at each of its fields in turn.
TEST(FileCheck, FindsAProblemAnywhereInAWideRow)
{
    // A field with its blanks takes at least 3 bytes, so a row of 150 spans several blocks of 64
    // and the variant lands at many different offsets within a block.
    constexpr std::size_t width = 150;
    // The fixed seed gives the same rows in every run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto randomRow = [&] {
        std::vector<std::string> row;
        for (std::size_t x = 0; x < width; ++x) {
            const int value = random() % 4 == 0 ? -int(random() % 1000) : int(random() % 10000);
            // A negative number has its minus sign where others have a leading blank. The blank at
            // the end keeps neighbours apart, even when the next field starts with a minus.
            row.push_back((value >= 0 ? " " : "") + std::to_string(value) + " ");
        }
        return row;
    };
    // The field replaces a whole entry of the row, blanks included, so an empty one removes the
    // entry and " 5  6 " makes two of it.
    struct Fault {
        const char* name;
        std::string field; // in place of the field and its blanks
        const char* message; // empty: the file is sound
    };
    const std::vector<Fault> faults = {
        {"editor's form", " 5 ", ""},
        {"five digits", " 12345 ", ""},
        {"lowest", "-32768 ", ""},
        {"plus sign", " +5 ", ""},
        {"tab", " \t5 ", ""},
        {"beyond 16 bits", " 40000 ", "texture: 40000 is outside -32768..32767"},
        {"below 16 bits", "-32769 ", "texture: -32769 is outside -32768..32767"},
        {"minus inside", " 1-2 ", "texture: \"1-2\" is not a whole number"},
        {"minus alone", " - ", "texture: \"-\" is not a whole number"},
        {"word", " x ", "texture: \"x\" is not a whole number"},
        {"missing", "", "row 1: 150 fields expected, 149 found"},
        {"one more", " 5  6 ", "row 1: 150 fields expected, 151 found"},
        {"lone LF", " 5\n", "an LF without CR ends the line"},
        {"lone CR", " 5\r", "a CR without LF ends the line"},
    };
    const std::string header = " 150            3 \r\n";
    for (const Fault& fault : faults) {
        for (std::size_t at = 0; at < width; ++at) {
            // Fresh rows for every position also vary the lengths of the fields before the
            // variant, and with them its offset in the file.
            std::vector<std::string> rows[3] = {randomRow(), randomRow(), randomRow()};
            rows[1][at] = fault.field;
            std::string lines[3];
            for (int y = 0; y < 3; ++y)
                for (const std::string& field : rows[y])
                    lines[y] += field;
            const auto problem = core::checkTerrainFile(header + lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
            const std::string where = std::string(fault.name) + " at field " + std::to_string(at);
            // An empty message marks the variants that are unusual but sound; nothing may be
            // reported for them at any position.
            if (*fault.message == 0) {
                EXPECT_FALSE(problem) << where << ": " << problem->message;
                continue;
            }
            ASSERT_TRUE(problem) << where;
            EXPECT_EQ(problem->line, 3) << where;
            EXPECT_EQ(problem->message, fault.message) << where;
            // The column is kept from 0 here and raised by one at the comparison. This first value
            // suits a fault in the field itself; the other kinds replace it. For a field removed
            // from the end of the row there is nothing to find, and the value is overwritten
            // before use.
            std::size_t column = std::size_t(fieldColumn(lines[1], at) - 1);
            // A row that is too short is reported just past its text, a bad line end at the CR or
            // LF itself. With one field too many the place is field 150 counted from 0, the first
            // surplus one, wherever the doubled entry stands.
            if (fault.field.empty())
                column = lines[1].size();
            else if (fault.field.find_first_of("\r\n") != std::string::npos)
                column = lines[1].find_first_of("\r\n");
            else if (fault.name == std::string("one more"))
                column = std::size_t(fieldColumn(lines[1], width) - 1);
            EXPECT_EQ(problem->column, int(column) + 1) << where;
        }
    }
}

} // namespace
