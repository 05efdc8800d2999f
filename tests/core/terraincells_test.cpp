/*
 * Checks the reader of a terrain's cells against a slow reference that takes one integer at a time
 * with the general record reader. In the reader under test, TerrainText hands out the text from
 * memory or from a file in pieces, TerrainNumbers turns it into fields, and readCells puts them
 * into the terrain and can report its repairs. Random texts with fixed seeds go through both
 * readers, and the resulting cells must be equal, including a border that neither should touch.
 * Other tests pin the reports word by word, compare a file with its bytes in memory, and cut a
 * file short while it is open.
 */
#include "terraincells.h"

#include "filefault.h"
#include "textrecords.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The cells as the game's input statements read them, one integer at a time with the
// record reader of every other text file: the reference for the terrain's own reader.
void readLikeInputStatements(std::string_view text, core::TerrainMap& terrain)
{
    core::RecordReader reader(text);
    // The last number read is kept across cells, because a field that is no number makes its cell
    // take the number held.
    std::int32_t holding = 0;
    // Cells are counted through the whole declared rectangle, even past the grid's edge, so a
    // terrain 1003 wide still uses up 1003 numbers a row. With a width of 0 the loop does not run,
    // and nothing is divided by it.
    for (std::int64_t index = 0; index < std::int64_t(terrain.width) * terrain.height; ++index) {
        const std::int64_t x = index % terrain.width;
        const std::int64_t y = index / terrain.width;
        const bool read = reader.integer(holding);
        if (!read && reader.atEnd()) {
            // Once the text has ended, the remaining cells get the number held. "1 2 3 4" read
            // into 3 × 2 gives 1 2 3 and 4 4 4. The loop goes on with the same index, so it starts
            // at the first cell without a field.
            for (; index < std::int64_t(terrain.width) * terrain.height; ++index)
                if (holding >= std::numeric_limits<std::int16_t>::min() && holding <= std::numeric_limits<std::int16_t>::max())
                    terrain.cells.set(index % terrain.width, index / terrain.width, std::int16_t(holding));
            return;
        }
        // A number beyond 16 bits leaves its cell as it was but stays held. After "2 40000" in a 2
        // × 2 terrain the first cell is 2 and the other three keep what they had.
        if (holding >= std::numeric_limits<std::int16_t>::min() && holding <= std::numeric_limits<std::int16_t>::max())
            terrain.cells.set(x, y, std::int16_t(holding));
    }
}

// A terrain of `width` × `height` whose cells, and one column and row beyond, hold 9.
void reset(core::TerrainMap& terrain, int width, int height)
{
    terrain.width = width;
    terrain.height = height;
    // The border of one column and row shows a write outside the rectangle. It is left out where
    // the rectangle reaches the grid's edge, as no cells exist there.
    for (int y = 0; y < std::min(height + 1, core::TerrainGrid::side); ++y)
        for (int x = 0; x < std::min(width + 1, core::TerrainGrid::side); ++x)
            terrain.cells(x, y) = 9;
}

std::vector<std::int16_t> cellsAround(const core::TerrainMap& terrain)
{
    // Takes in the same area that reset fills, border included.
    std::vector<std::int16_t> cells;
    for (int y = 0; y < std::min(terrain.height + 1, core::TerrainGrid::side); ++y)
        for (int x = 0; x < std::min(terrain.width + 1, core::TerrainGrid::side); ++x)
            cells.push_back(terrain.cells(x, y));
    return cells;
}

// Fields a terrain file has, the first six, and fields it should not.
const std::vector<std::string> fields = {"0", "7", "42", "175", "-1", "+3", "-32768", "32767", "32768", "40000", "-40000",
    "2147483647", "-2147483648", "2147483648", "-2147483649", "4294967296", "00000000005", "99999999999999999999",
    "18446744073709551621", "4294967301", "-0",
    "-", "+", "--5", "+-5", "5-", "1+2", "x", "7x", "", std::string(1, '\0'), "\xe9", "\x7f"};
// Two commas with nothing between them enclose an empty field, which counts as a field and uses up
// a cell.
const std::vector<std::string> separators = {" ", "  ", " \r\n", "\r\n", "\r", "\n", "\t", ",", " ,", ", ", ",,", "\r\n,",
    " \t "};

// `count` random fields, mostly those of a terrain, each followed by a separator.
std::string randomText(std::mt19937& random, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Two times in three the pick is folded onto the first six fields: 20 then gives "42", and
        // otherwise "-0". Enough ordinary numbers remain for the odd ones to fall between them.
        const std::size_t pick = random() % fields.size();
        text += fields[random() % 3 ? pick % 6 : pick] + separators[random() % separators.size()];
    }
    return text;
}

// Random texts of fields a terrain file has and fields it should not, between every
// kind of separator, read into rectangles narrower and wider than the grid.
TEST(TerrainCells, ReadAsTheInputStatementsRead)
{
    // With at most 59 fields the small rectangles can fill up early, while those 1003 long run out
    // of text.
    const std::vector<std::pair<int, int>> sizes = {{3, 3}, {1, 40}, {40, 1}, {1003, 2}, {2, 1003}, {7, 5}};
    auto expected = std::make_unique<core::TerrainMap>();
    auto read = std::make_unique<core::TerrainMap>();
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text = randomText(random, random() % 60);
        // Dropping the last byte lets some texts end right after a field or between a carriage
        // return and its line feed.
        if (!text.empty() && random() % 3 == 0)
            text.pop_back();
        const auto [width, height] = sizes[std::size_t(round) % sizes.size()];
        // Both terrains start with the same 9s, so a cell only one reader writes shows up as a
        // difference, unless it writes a 9.
        reset(*expected, width, height);
        readLikeInputStatements(text, *expected);
        reset(*read, width, height);
        core::TerrainText pieces(text);
        core::TerrainNumbers numbers(pieces);
        core::readCells(numbers, *read);
        ASSERT_EQ(cellsAround(*read), cellsAround(*expected)) << width << " x " << height << ": \"" << text << '"';
    }
}

// Long texts of the fields and blanks the editors write, read 64 bytes at a time, with
// now and then a field or separator that must go through the field loop: at every place
// within the blocks, and stopping at every count of cells.
TEST(TerrainCells, PlainTextReadsAsTheInputStatementsRead)
{
    const std::vector<std::string> plainFields = {"0", "7", "42", "175", "-1", "+3", "-32768", "32767", "40000", "12345678",
        "123456789", "2147483647", "-2147483648", "2147483648", "00000000005", "000000000000000005", "99999999999999999999"};
    // The run of 70 spaces is longer than a block of 64 bytes, so whole blocks can be blank.
    const std::vector<std::string> plainBlanks = {" ", "  ", " \r\n", "\t", "\n", std::string(70, ' ')};
    // A text has about 400 fields. 13 × 11 = 143 cells are full long before its end, while 1001 ×
    // 1 needs more than it holds.
    const std::vector<std::pair<int, int>> sizes = {{1001, 1}, {7, 40}, {1, 300}, {1003, 2}, {13, 11}};
    auto expected = std::make_unique<core::TerrainMap>();
    auto read = std::make_unique<core::TerrainMap>();
    std::mt19937 random(5);
    for (int round = 0; round < 600; ++round) {
        std::string text;
        // Odd rounds have about one odd field in 40, some ten a text, so the reader has to leave
        // the block reading and come back to it. Even rounds stay with the plain lists nearly
        // throughout.
        const int oddOneIn = round % 2 ? 40 : 1000000;
        for (int field = 0; field < 400; ++field) {
            if (random() % oddOneIn == 0) {
                text += fields[random() % fields.size()] + separators[random() % separators.size()];
                continue;
            }
            // Two fields in three come from the four short ones, and at least three blanks in four
            // are a single space.
            text += plainFields[random() % 3 ? random() % 4 : random() % plainFields.size()];
            text += plainBlanks[random() % 4 ? 0 : random() % plainBlanks.size()];
        }
        // Cuts off up to three bytes, so the end may fall inside a field or a blank.
        text.resize(text.size() - random() % 4);
        const auto [width, height] = sizes[std::size_t(round) % sizes.size()];
        reset(*expected, width, height);
        readLikeInputStatements(text, *expected);
        reset(*read, width, height);
        core::TerrainText pieces(text);
        core::TerrainNumbers numbers(pieces);
        core::readCells(numbers, *read);
        ASSERT_EQ(cellsAround(*read), cellsAround(*expected)) << width << " x " << height << ": \"" << text << '"';
    }
}

// Writes down what the reader tells it repaired, one line a report.
class RepairRecord : public core::CellRepairs {
public:
    std::string told;

    void beyond16Bits(std::size_t offset, std::int64_t x, std::int64_t y, std::int32_t value) override
    {
        told += "@" + std::to_string(offset) + " (" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(value) + "\n";
    }
    void notANumber(std::size_t offset, std::int64_t x, std::int64_t y, std::string_view field, std::optional<std::int16_t> held) override
    {
        // A minus sign alone stands for no number handed over as held.
        told += "@" + std::to_string(offset) + " (" + std::to_string(x) + "," + std::to_string(y) + ") \"" + std::string(field) + "\" "
            + (held ? std::to_string(*held) : "-") + "\n";
    }
    void textEnds(std::int64_t found, std::int64_t cells, std::optional<std::int16_t> held) override
    {
        told += "end " + std::to_string(found) + "/" + std::to_string(cells) + " " + (held ? std::to_string(*held) : "-") + "\n";
    }
    void fieldsAfterLastCell(std::size_t offset, std::size_t count) override
    {
        told += "@" + std::to_string(offset) + " " + std::to_string(count) + " after\n";
    }
};

// Every repair is told with its field's place, from the field loop and from the 64-byte
// scan, in memory and in a file read a piece at a time.
TEST(TerrainCells, TellsWhatTheReadingRepairs)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        int height;
        std::string told;
    };
    // The text is long enough to be read from a file in several pieces. `at` overwrites spaces, so
    // the field starts at exactly the given offset.
    const std::string plain(300000, ' ');
    const auto at = [&](std::size_t offset, const std::string& field) {
        std::string text = plain;
        text.replace(offset, field.size(), field);
        return text;
    };
    // In the first case 40000 is too large for its cell, "abc" at byte 8 takes the 5 held, and the
    // 7 at byte 12 finds no cell left. In the third, 99999999999 is beyond 32 bits and is told as
    // no number, unlike 40000. In the scanned case 1 + 199 puts 40000 at byte 200, and 200 + 5 +
    // 200 puts the last 1 at 405 and the x at 407.
    const std::vector<Case> cases = {
        {"each kind", "40000 5 abc 7", 3, 1, "@0 (0,0) 40000\n@8 (2,0) \"abc\" 5\n@12 1 after\n"},
        {"short", "1 2 3\r\n4 ", 3, 2, "end 4/6 4\n"},
        {"before any number", "x,,99999999999 40000 x", 5, 1, "@0 (0,0) \"x\" -\n@2 (1,0) \"\" -\n@3 (2,0) \"99999999999\" -\n"
            "@15 (3,0) 40000\n@21 (4,0) \"x\" -\n"},
        {"ends holding a number beyond 16 bits", "2 40000", 2, 2, "@2 (1,0) 40000\nend 2/4 -\n"},
        {"no cells", "5 6", 0, 3, "@0 2 after\n"},
        {"scanned", "1" + std::string(199, ' ') + "40000" + std::string(200, ' ') + "1 x", 2, 2,
            "@200 (1,0) 40000\n@407 (1,1) \"x\" 1\n"},
        {"in a later piece", at(100001, "7 -40000 8 y"), 4, 1, "@100003 (1,0) -40000\n@100012 (3,0) \"y\" 8\n"},
    };
    TempFolder folder;
    const std::string path = folder.file("cells");
    for (const Case& c : cases) {
        // Offsets count from the start of the whole text, so both ways of reading must tell the
        // same.
        for (const bool fromFile : {false, true}) {
            writeBytes(path, c.text);
            core::InputFile file;
            ASSERT_FALSE(file.open(path));
            core::TerrainText pieces = fromFile ? core::TerrainText(file) : core::TerrainText(c.text);
            core::TerrainNumbers numbers(pieces);
            auto terrain = std::make_unique<core::TerrainMap>();
            terrain->width = c.width;
            terrain->height = c.height;
            RepairRecord record;
            core::readCells(numbers, *terrain, &record);
            EXPECT_EQ(record.told, c.told) << c.name << (fromFile ? " from a file" : "");
        }
    }
}

// A file is read a piece at a time: the pieces must end where no field, nor what
// belongs to it, runs on.
TEST(TerrainCells, AFileReadInPiecesReadsAsItsBytes)
{
    std::mt19937 random(3);
    // Each made text has a run that outlasts a piece: blanks before a comma, one huge field, or
    // carriage returns and tabs. A cut inside such a run must not end a field early or part a
    // comma from the field it follows.
    const std::vector<std::string> files = {
        randomText(random, 200000),
        "1 1 " + std::string(200000, ' ') + ",5 ",
        "2 1 7 " + std::string(150000, 'x') + " 8",
        "3 1 4 " + std::string(100000, '\r') + "\n,6 " + std::string(70000, '\t') + "9",
        std::string(100000, ' ') + "1 1 3",
    };
    TempFolder folder;
    const std::string path = folder.file("cells");
    for (const std::string& text : files) {
        writeBytes(path, text);
        core::InputFile file;
        ASSERT_FALSE(file.open(path));
        core::TerrainText pieces(file);
        core::TerrainNumbers fromFile(pieces);
        core::TerrainText whole(text);
        core::TerrainNumbers fromBytes(whole);
        for (std::int64_t field = 0;; ++field) {
            // Both values start at -7, so a field that leaves the value alone must do so in both
            // readers.
            std::int32_t expected = -7;
            std::int32_t read = -7;
            const auto kind = fromBytes.next(expected);
            ASSERT_EQ(fromFile.next(read), kind) << "field " << field;
            ASSERT_EQ(read, expected) << "field " << field;
            if (kind == core::TerrainNumbers::Field::end)
                break;
        }
        // A reading error also ends the fields, so the end alone does not prove that the whole
        // file was read.
        EXPECT_FALSE(pieces.error());
    }
}

TEST(TerrainCells, AFileThatShrinksWhileReadIsUnreadableAndSaysItChanged)
{
    TempFolder folder;
    const std::string path = folder.file("cells");
    std::mt19937 random(3);
    writeBytes(path, randomText(random, 100000));
    core::InputFile file;
    ASSERT_FALSE(file.open(path));
    // The file is cut after it was opened, so its real end comes before the size noted at opening.
    std::filesystem::resize_file(path, file.size() / 2);
    core::TerrainText pieces(file);
    core::TerrainNumbers numbers(pieces);
    std::int32_t value = 0;
    // The numbers simply stop, as at a normal end, and only the error of the text tells the
    // difference. Whoever reads from a file has to ask for it afterwards.
    while (numbers.next(value) != core::TerrainNumbers::Field::end) {
    }
    ASSERT_TRUE(pieces.error());
    EXPECT_EQ(pieces.error()->path, path);
    EXPECT_EQ(core::faultOf(*pieces.error(), false), core::FileFault::changedWhileRead);
    EXPECT_EQ(pieces.error()->code.message(), "the file changed while it was read");
}

} // namespace
