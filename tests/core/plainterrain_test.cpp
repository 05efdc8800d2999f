/*
 * Holds core::readPlainTerrain against the full reader, core::parseTerrain. The plain reader takes
 * one strict form of the text and answers notPlain to other forms, which leaves them to the full
 * reader; what it does read must agree with the full reader in size and cells. It reads from bytes
 * in memory or from an opened core::InputFile, and there it can also answer failed, with the
 * reason kept in the file object. The two helpers cover the in-memory cases, one comparing both
 * readers and the other giving the bare answer.
 */
#include "plainterrain.h"

#include "filecheck.h"
#include "fileio.h"
#include "terrainfile.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

using core::PlainRead;
using core::TerrainMap;

namespace {

// Whether the plain reading of `bytes` gives the size and cells of the full reading.
::testing::AssertionResult readsAsTheFullReader(const std::string& bytes)
{
    auto plain = std::make_unique<TerrainMap>();
    auto full = std::make_unique<TerrainMap>();
    core::parseTerrain(bytes, *full);
    // A text declined as notPlain fails here too, so the comparison also shows that the plain
    // reader really takes the forms it is meant for.
    if (core::readPlainTerrain(bytes, *plain) != PlainRead::read)
        return ::testing::AssertionFailure() << "not read";
    // A text the plain reader takes must be one in which the file check finds no problem either.
    if (const auto problem = core::checkTerrainFile(bytes))
        return ::testing::AssertionFailure() << "the check finds: " << problem->message;
    if (plain->width != full->width || plain->height != full->height)
        return ::testing::AssertionFailure() << "size " << plain->width << " × " << plain->height;
    // The comparison stops at the width and height; cells beyond them are not looked at.
    for (int y = 0; y < full->height; ++y)
        for (int x = 0; x < full->width; ++x)
            if (plain->cells(x, y) != full->cells(x, y))
                return ::testing::AssertionFailure() << "cell " << x << ", " << y << ": " << plain->cells(x, y);
    return ::testing::AssertionSuccess();
}

PlainRead plainReadOf(const std::string& bytes)
{
    auto terrain = std::make_unique<TerrainMap>();
    return core::readPlainTerrain(bytes, *terrain);
}

} // namespace

TEST(PlainTerrain, ReadsTheEditorsFormAsTheFullReader)
{
    // Blanks may stand before, between and after the fields, and a field may have a minus sign and
    // leading zeros within its four digits. A side of zero is plain as well: "0 2" is followed by
    // two rows that are empty or blank.
    const std::vector<std::string> files = {
        " 3             2 \r\n 1  2  3 \r\n-4  5 -6 \r\n",
        "3 2\r\n1 2 3\r\n4 5 6\r\n",
        "2 1\r\n   9999    -9999   \r\n",
        "3 1\r\n-0 0007 -0012\r\n",
        "0 2\r\n\r\n   \r\n",
        "4 0\r\n",
        "0 0\r\n",
    };
    for (const std::string& file : files)
        EXPECT_TRUE(readsAsTheFullReader(file)) << file;
}

TEST(PlainTerrain, LeavesEveryOtherFormToTheFullReader)
{
    // What the strict form excludes: fields of five digits, plus signs, tabs and commas, a minus
    // sign that does not lead a number, line ends other than CR LF, too few or too many cells or
    // rows, a negative side or one above 1001, and a header without exactly two numbers. The
    // answer has to be notPlain and not failed, as nothing went wrong in reading.
    const std::vector<std::string> files = {
        "",
        "2 1\r\n1 12345\r\n",
        "2 1\r\n1 +5\r\n",
        "2 1\r\n1\t5\r\n",
        "2 1\r\n1, 5\r\n",
        "2 1\r\n1 - 5\r\n",
        "2 1\r\n1 5-\r\n",
        "2 1\r\n1 5-5\r\n",
        "2 1\r\n1 --5\r\n",
        "2 1\r\n1 x\r\n",
        // The bytes next to the digits, and those of a digit, a blank or a minus sign
        // with the high bit set.
        "2 1\r\n1 5/\r\n",
        "2 1\r\n1 5:\r\n",
        "2 1\r\n1 \xb5\r\n",
        "2 1\r\n1\xa0" "5\r\n",
        "2 1\r\n1 \xad" "5\r\n",
        "2 1\r\n1 5",
        "2 1\r\n1 5\n",
        "2 1\n1 5\r\n",
        "2 1\r\n1 5\r\r\n",
        "2 1\r\n1 5\r\n\r\n",
        "2 1\r\n1 5\r\n7\r\n",
        "2 2\r\n1 5\r\n",
        "2 1\r\n1\r\n",
        "2 1\r\n1 5 6\r\n",
        "1002 1\r\n1\r\n",
        "1 1002\r\n",
        "00002 1\r\n1 5\r\n",
        "2 1 0\r\n1 5\r\n",
        "2\r\n1 5\r\n",
        "-2 1\r\n\r\n",
        std::string("2 1\r\n1 5\0\r\n", 10),
    };
    for (const std::string& file : files)
        EXPECT_EQ(plainReadOf(file), PlainRead::notPlain) << file;
}

// A row is read in blocks: every field, whatever its place in them, is read or refused.
TEST(PlainTerrain, ReadsAFieldAtAnyPlaceInItsRow)
{
    // The padding moves the field one byte further each round: "-1234" starts at byte 2 of its row
    // with no padding and at byte 141 with 139 blanks. A fault tied to one place within a block
    // would show up at some of these offsets.
    for (int before = 0; before < 140; ++before) {
        const std::string header = "3 1\r\n";
        const std::string padding(std::size_t(before), ' ');
        EXPECT_TRUE(readsAsTheFullReader(header + "1" + padding + " -1234 5\r\n")) << before;
        EXPECT_TRUE(readsAsTheFullReader(header + "1" + padding + " 9876 -5\r\n")) << before;
        // Each of these rows still has three fields parted by blanks, so the refusal must come
        // from the odd field and not from a wrong count.
        for (const char* odd : {" 12345 ", " -12345 ", " 1-2 ", " - ", " 1+ "})
            EXPECT_EQ(plainReadOf(header + "1" + padding + odd + "5\r\n"), PlainRead::notPlain) << before << odd;
    }
}

TEST(PlainTerrain, ReadsTheLargestTerrainFromItsFile)
{
    std::mt19937 random(9);
    auto saved = std::make_unique<TerrainMap>();
    saved->width = core::TerrainGrid::side;
    saved->height = core::TerrainGrid::side;
    // The remainder runs from 0 to 19998, so the cells run from -9999 to 9999, the whole range
    // that four digits and a sign can hold. The fixed seed gives the same terrain in each run.
    for (int y = 0; y < core::TerrainGrid::side; ++y)
        for (int x = 0; x < core::TerrainGrid::side; ++x)
            saved->cells(x, y) = std::int16_t(int(random() % 19999) - 9999);
    TempFolder folder;
    const std::string path = folder.file("largest.map");
    // Writing and opening both give a result that is false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(core::writeTerrainFile(path, *saved));
    core::InputFile file;
    ASSERT_FALSE(file.open(path));
    auto loaded = std::make_unique<TerrainMap>();
    ASSERT_EQ(core::readPlainTerrain(file, *loaded), PlainRead::read);
    EXPECT_EQ(loaded->width, core::TerrainGrid::side);
    EXPECT_EQ(loaded->height, core::TerrainGrid::side);
    // One comparison from row 0 covers the whole grid because its rows lie one after the other.
    // The 1001 written out here has to follow TerrainGrid::side if that changes.
    EXPECT_EQ(std::memcmp(loaded->cells.row(0), saved->cells.row(0), sizeof(std::int16_t) * 1001 * 1001), 0);
}

TEST(PlainTerrain, ALineLongerThanTheEditorsWriteTakesTheFullReader)
{
    // Apart from its length the line is plain: two short numbers with blanks between them. The
    // full reader must still get the 5 behind the 200,000 blanks.
    const std::string file = "2 1\r\n1" + std::string(200000, ' ') + "5\r\n";
    EXPECT_EQ(plainReadOf(file), PlainRead::notPlain);
    auto terrain = std::make_unique<TerrainMap>();
    ASSERT_TRUE(core::parseTerrain(file, *terrain).loaded());
    EXPECT_EQ(terrain->cells(1, 0), 5);
}

TEST(PlainTerrain, AFileThatBecomesShorterFails)
{
    TempFolder folder;
    const std::string path = folder.file("shrinking.map");
    // A row takes 1000 × 3 + 2 = 3002 bytes, so the file has 10 + 100 × 3002 = 300,210 bytes and
    // is cut to 150,105.
    std::string bytes = "1000 100\r\n";
    for (int row = 0; row < 100; ++row) {
        for (int x = 0; x < 1000; ++x)
            bytes += " 7 ";
        bytes += "\r\n";
    }
    writeBytes(path, bytes);
    core::InputFile file;
    ASSERT_FALSE(file.open(path));
    // The cut must come after open, so that the reader expects more bytes than the file still has.
    std::filesystem::resize_file(path, bytes.size() / 2);
    auto terrain = std::make_unique<TerrainMap>();
    // Missing bytes are an error of the file, not another form of text, so the answer is failed
    // and the error names the path.
    EXPECT_EQ(core::readPlainTerrain(file, *terrain), PlainRead::failed);
    EXPECT_EQ(file.error().path, path);
}

// A file that grew since it was opened is no longer the one measured: the full reader
// reads it as it is now.
TEST(PlainTerrain, AFileThatGrowsTakesTheFullReader)
{
    TempFolder folder;
    const std::string path = folder.file("growing.map");
    writeBytes(path, "2 1\r\n1 5\r\n");
    core::InputFile file;
    ASSERT_FALSE(file.open(path));
    // The first 10 bytes stay as they were and form a plain terrain by themselves. A reader that
    // stopped at the size measured on opening would accept them and miss the added row.
    writeBytes(path, "2 1\r\n1 5\r\n7 7\r\n");
    auto terrain = std::make_unique<TerrainMap>();
    EXPECT_EQ(core::readPlainTerrain(file, *terrain), PlainRead::notPlain);
}
