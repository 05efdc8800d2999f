/*
 * Pins the text form of a map in both directions: formatMap writes it, and parseMap returns either
 * a map or the text of an error. The form is a line with the columns, a line with the rows and
 * then one line per row with two characters for each cell, all ended by CR LF. Most inputs are
 * spelled out byte by byte, so a change in what existing files mean shows up here.
 */
#include "mapfile.h"

#include <gtest/gtest.h>

namespace {

const std::string example3x2 = "3\r\n2\r\n001020\r\n01A300\r\n";

std::vector<std::string> codesOf(const MAP& map)
{
    std::vector<std::string> codes;
    for (int i = 0; i < map.Rows() * map.Cols(); ++i)
        codes.push_back(map.Item(std::int16_t(i)) ? map.Item(std::int16_t(i))->Image() : "<none>");
    return codes;
}

TEST(MapFileTest, WritesTheThreeByTwoExample)
{
    MAP map;
    // Two rows and three columns: CreateArray takes the rows first while the file starts with the
    // columns, and unequal sizes show a mix-up.
    map.CreateArray(2, 3);
    for (const char* code : {"00", "10", "20", "01", "A3", "00"})
        map.AddItem(code, 3);
    EXPECT_EQ(formatMap(map), example3x2);
    // The two number lines take 3 bytes each and the two rows 6 + 2 each, which makes 22.
    EXPECT_EQ(formatMap(map).size(), 22u);
}

TEST(MapFileTest, WritesTheStartUpMapIn848Bytes)
{
    MAP map;
    map.CreateArray(20, 20);
    map.ClearArray();
    std::string expected = "20\r\n20\r\n";
    for (int r = 0; r < 20; ++r)
        expected += std::string(40, '0') + "\r\n";
    EXPECT_EQ(formatMap(map), expected);
    // 4 + 4 bytes for the sizes and 20 rows of 42 bytes.
    EXPECT_EQ(expected.size(), 848u);
}

TEST(MapFileTest, ReadsColumnsFirstThenRows)
{
    const MapFileRead read = parseMap(example3x2);
    ASSERT_TRUE(read.error.empty()) << read.error;
    ASSERT_TRUE(read.map);
    EXPECT_EQ(read.map->Cols(), 3);
    EXPECT_EQ(read.map->Rows(), 2);
    EXPECT_EQ(codesOf(*read.map), (std::vector<std::string>{"00", "10", "20", "01", "A3", "00"}));
    EXPECT_EQ(read.map->Item(6), nullptr) << "the extra slot stays empty";
    EXPECT_EQ(formatMap(*read.map), example3x2);
}

TEST(MapFileTest, ShortAndLongRowLinesAndTrailingLines)
{
    // "00102" is cut into "00", "10" and "2"; the empty line gives three empty codes; the "FF"
    // beyond the third column and the line after the third row are dropped, so they are missing
    // when the map is written again.
    const MapFileRead read = parseMap("3\r\n3\r\n00102\r\n\r\n01A300FF\r\nextra line\r\n");
    ASSERT_TRUE(read.map) << read.error;
    EXPECT_EQ(codesOf(*read.map), (std::vector<std::string>{"00", "10", "2", "", "", "", "01", "A3", "00"}));
    EXPECT_EQ(formatMap(*read.map), "3\r\n3\r\n00102\r\n\r\n01A300\r\n") << "short lines are written back short";
}

TEST(MapFileTest, CodesAreCharactersNotBytes)
{
    // The file holds é as the single byte E9, while a code in memory is UTF-8, where it takes two
    // bytes; cutting by bytes in memory would split it. The literal is in two parts because A and
    // 3 would otherwise be read as more digits of the escape.
    const MapFileRead read = parseMap("2\r\n1\r\n\xE9" "A3\r\n");
    ASSERT_TRUE(read.map) << read.error;
    EXPECT_EQ(codesOf(*read.map), (std::vector<std::string>{"\xC3\xA9" "A", "3"}));
    EXPECT_EQ(formatMap(*read.map), "2\r\n1\r\n\xE9" "A3\r\n");
}

TEST(MapFileTest, RefusesFilesWithoutAUsableMap)
{
    struct Case {
        std::string bytes;
        std::string error;
    };
    // 0 and -2 are read as numbers and refused only for the size they give, so their message
    // differs from that for 40000 or "abc". In the last case the final line end does not count as
    // a third row.
    const Case cases[] = {
        {"", "its first line, the number of columns, is no whole number from 1 to 32767"},
        {"abc\r\n2\r\n", "its first line, the number of columns, is no whole number from 1 to 32767"},
        {"40000\r\n2\r\n", "its first line, the number of columns, is no whole number from 1 to 32767"},
        {"3\r\n", "its second line, the number of rows, is no whole number from 1 to 32767"},
        {"3\r\n2.5\r\n", "its second line, the number of rows, is no whole number from 1 to 32767"},
        {"0\r\n5\r\n", "it is 0 × 5 cells; a map needs at least one of each"},
        {"-2\r\n-3\r\n", "it is -2 × -3 cells; a map needs at least one of each"},
        {"200\r\n200\r\n", "it is 200 × 200 cells; a map holds at most 32767 cells (181 × 181)"},
        {"3\r\n4\r\n000000\r\n000000\r\n", "it announces 4 rows but holds only 2"},
    };
    for (const Case& c : cases) {
        const MapFileRead read = parseMap(c.bytes);
        EXPECT_EQ(read.map, nullptr) << c.bytes;
        EXPECT_EQ(read.error, c.error) << c.bytes;
    }
}

TEST(MapFileTest, TheLargestMapRoundTrips)
{
    std::string bytes = "181\r\n181\r\n";
    for (int r = 0; r < 181; ++r) {
        // The column gives the first digit and the row the second, each modulo 16. The last cell,
        // 32760, is column 180 of row 180, and 180 modulo 16 is 4, hence "44" below.
        for (int c = 0; c < 181; ++c)
            bytes += "0123456789ABCDEF"[c % 16] + std::string(1, "0123456789ABCDEF"[r % 16]);
        bytes += "\r\n";
    }
    const MapFileRead read = parseMap(bytes);
    ASSERT_TRUE(read.map) << read.error;
    EXPECT_EQ(read.map->Item(32760)->Image(), "44");
    EXPECT_EQ(formatMap(*read.map), bytes);
}

} // namespace
