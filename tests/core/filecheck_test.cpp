#include "filecheck.h"

#include "collisiontable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Check = std::function<std::optional<core::FileProblem>(std::string_view)>;

struct Case {
    const char* name;
    Check check;
    std::string bytes;
    int line; // 0: well formed
    int column;
    const char* message;
};

const std::string header3x2 = " 3 " + std::string(11, ' ') + " 2 \r\n";

TEST(FileCheck, FindsTheFirstProblemAndItsPlace)
{
    const std::string collisions = core::formatCollisionTable({});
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
            EXPECT_FALSE(problem.has_value()) << c.name << ": " << (problem ? problem->message : "");
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_EQ(problem->line, c.line) << c.name;
        EXPECT_EQ(problem->column, c.column) << c.name;
        EXPECT_NE(problem->message.find(c.message), std::string::npos) << c.name << ": " << problem->message;
    }
}

} // namespace
