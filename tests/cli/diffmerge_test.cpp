/*
 * Runs the diff, merge and cells commands in-process on small map files and checks exit status,
 * printed text, written files and drawn pictures. The fixture writes textures into a folder of its
 * own; a test then writes its input files there, runs a command through run or capture, and reads
 * out and err, which hold the text of the latest command only. For diff and merge the tests expect
 * status 0 for no difference or conflict, 1 for some and 2 for an error. Expected terrain files
 * are built by the same helper as the inputs, so merged results are compared byte for byte.
 */
#include "commands.h"

#include "bmp.h"
#include "terrainfile.h"
#include "tempfolder.h"
#include "texturefolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>

namespace {

// The bytes of a terrain of width × height holding `cells` row by row, as the editors write it.
std::string terrainBytes(int width, int height, const std::vector<std::int16_t>& cells)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    terrain->width = width;
    terrain->height = height;
    // The index gives column and row: with width 3, i = 5 lands at column 2, row 1. The list
    // should hold width × height values, as its length is not checked against the size.
    for (std::size_t i = 0; i < cells.size(); ++i)
        terrain->cells(int(i % std::size_t(width)), int(i / std::size_t(width))) = cells[i];
    return core::formatTerrain(*terrain);
}

class DiffMerge : public ::testing::Test {
protected:
    // The textures must be there before a command draws, since run passes this folder to the
    // command as its second argument.
    DiffMerge() { writeTextures(folder.path(), "/data/editor/", 8); }

    std::string file(const std::string& name) const { return folder.file(name); }
    // Returns the full path, so that a file can be written right inside a command's argument list.
    // Using a name again within a test writes to the same path.
    std::string terrain(const std::string& name, int width, int height, const std::vector<std::int16_t>& cells)
    {
        writeBytes(file(name), terrainBytes(width, height, cells));
        return file(name);
    }
    std::string map(const std::string& name, const std::string& bytes)
    {
        writeBytes(file(name), bytes);
        return file(name);
    }

    // Two overloads, because commands differ in taking their arguments by value or by const
    // reference, and a function pointer must match the signature exactly. The compiler picks the
    // overload from the command named.
    int run(int (*command)(std::vector<std::string>, const std::string&), std::vector<std::string> arguments)
    {
        return capture([&] { return command(std::move(arguments), folder.path()); });
    }
    int run(int (*command)(const std::vector<std::string>&, const std::string&), const std::vector<std::string>& arguments)
    {
        return capture([&] { return command(arguments, folder.path()); });
    }
    // Takes a callable, so that commands with another signature, such as cellsCommand, can be run
    // too.
    template <class Command>
    int capture(Command command)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The status is held back until both streams are fetched: fetching is what ends
        // GoogleTest's capture, and a capture left open would make the next one fail.
        const int status = command();
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    TempFolder folder;
    std::string out;
    std::string err;
};

TEST_F(DiffMerge, DiffTellsTheSizeThenTheChangedCells)
{
    const std::string a = terrain("a.map", 3, 2, {0, 1, 2, 3, 4, 5});
    struct Case {
        const char* name;
        std::string b;
        int status;
        std::string told;
    };
    // In "cells", (1, 0) and (2, 1) touch only at a corner and still count as one rectangle, given
    // by its first and last cell. In "size" only the area common to 3 × 2 and 4 × 1 is compared,
    // row 0 up to column 2: the 9 in the new column and the dropped row show in the size line
    // alone.
    const Case cases[] = {
        {"the same", terrain("same.map", 3, 2, {0, 1, 2, 3, 4, 5}), 0, ""},
        {"cells", terrain("cells.map", 3, 2, {7, 7, 2, 3, 4, -1}), 1,
            "3 cells changed, in 1 rectangle: 0, 0 – 2, 1\n0, 0: 0 → 7\n1, 0: 1 → 7\n2, 1: 5 → -1\n"},
        {"size", terrain("size.map", 4, 1, {0, 1, 6, 9}), 1, "size: 3 × 2 → 4 × 1\n1 cell changed, in 1 rectangle: 2, 0\n2, 0: 2 → 6\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(diffCommand, {a, c.b}), c.status) << c.name << err;
        EXPECT_EQ(out, c.told) << c.name;
    }
    // 25 scattered cells: the first 20 are listed.
    std::vector<std::int16_t> many(100, 0);
    // Indices 0, 4, … 96 change. The 20th is 4 × 19 = 76, which is column 6, row 7 at width 10, so
    // that is the last line listed before the 5 left over.
    for (int i = 0; i < 25; ++i)
        many[std::size_t(4 * i)] = 1;
    EXPECT_EQ(run(diffCommand, {terrain("z.map", 10, 10, std::vector<std::int16_t>(100, 0)), terrain("many.map", 10, 10, many)}), 1);
    EXPECT_NE(out.find("\n6, 7: 0 → 1\nand 5 more\n"), std::string::npos) << out;
}

TEST_F(DiffMerge, DiffComparesTileMapsByTheirCodes)
{
    // The text holds the width, the height, then a line for each row with two characters a cell:
    // the last row here is the codes 11 and 01.
    const std::string a = map("a.map", "2\r\n2\r\n0010\r\n1101\r\n");
    EXPECT_EQ(run(diffCommand, {a, map("b.map", "2\r\n2\r\n0010\r\nA301\r\n")}), 1) << err;
    EXPECT_EQ(out, "1 cell changed, in 1 rectangle: 0, 1\n0, 1: 11 → A3\n");
    EXPECT_EQ(run(diffCommand, {a, map("c.map", "2\r\n2\r\n0010\r\n1101\r\n")}), 0) << err;
}

TEST_F(DiffMerge, DiffEndsWithTwoOnAnError)
{
    const std::string terrainFile = terrain("t.map", 1, 1, {0});
    const std::string mapFile = map("m.map", "1\r\n1\r\n00\r\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Two files of different kinds are refused in either order, and the message names the second
    // file first. The palette case compares a map with itself, so its status 2 comes from the
    // missing palette and not from a difference.
    const Case cases[] = {
        {{terrainFile, mapFile}, mapFile + " is a tile-map editor's map and " + terrainFile + " a terrain file: only files of one kind"},
        {{mapFile, terrainFile}, terrainFile + " is a terrain file and " + mapFile + " a tile-map editor's map"},
        {{terrainFile, file("absent.map")}, file("absent.map") + ": no such file"},
        {{terrainFile}, "diff takes two files to compare"},
        {{mapFile, mapFile, "--png", file("o.png"), "--palette", file("absent.bmp")}, file("absent.bmp") + ": no such file"},
        {{terrainFile, terrainFile, "--png", terrainFile}, "this is the file compared"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(diffCommand, c.arguments), 2) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // The last case names the compared file as the picture to write; its bytes must have survived.
    EXPECT_EQ(readBytes(terrainFile), terrainBytes(1, 1, {0}));
}

TEST_F(DiffMerge, DiffDrawsTheChangesOutlinedOnTheUnchangedCellsDimmed)
{
    // 4 × 3 to 5 × 3: cells (1, 1) and (2, 1) change, column 4 is new.
    const std::string a = terrain("a.map", 4, 3, std::vector<std::int16_t>(12, 3));
    const std::string b = terrain("b.map", 5, 3, {3, 3, 3, 3, 4, 3, 5, 6, 3, 4, 3, 3, 3, 3, 4});
    ASSERT_EQ(run(diffCommand, {a, b, "--png", file("d.png"), "--tile-size", "16"}), 1) << err;
    const QImage picture(QString::fromStdString(file("d.png")));
    ASSERT_EQ(picture.size(), QSize(80, 48));
    const QRgb outline = 0xFFFF00FFu;
    // Reads the pixel at x, y within a cell of 16 × 16. Offset 8, 8 is the middle, clear of the
    // outline; 0 and 15 are the cell's outermost pixels.
    const auto at = [&](int column, int row, int x, int y) { return picture.pixel(16 * column + x, 16 * row + y); };
    EXPECT_EQ(at(1, 1, 8, 8), textureColour(5)) << "a changed cell as it is";
    EXPECT_EQ(at(2, 1, 8, 8), textureColour(6));
    EXPECT_NE(at(0, 0, 8, 8), textureColour(3)) << "an unchanged cell dimmed";
    EXPECT_LT(qGray(at(0, 0, 8, 8)), qGray(textureColour(3)));
    EXPECT_EQ(at(4, 0, 8, 8), textureColour(4)) << "a cell that only B has, as changed";
    // One outline around the two changed cells, none between them.
    EXPECT_EQ(at(1, 1, 0, 8), outline);
    EXPECT_EQ(at(1, 1, 8, 0), outline);
    EXPECT_EQ(at(2, 1, 15, 8), outline);
    // The side shared by the two changed cells is looked at from both cells, as a line there could
    // be drawn in either.
    EXPECT_NE(at(1, 1, 15, 8), outline);
    EXPECT_NE(at(2, 1, 0, 8), outline);

    ASSERT_EQ(run(diffCommand, {a, b, "--png", file("z.png"), "--tile-size", "16", "--zoom-to-changes"}), 1) << err;
    // The changes span columns 1 to 4 and rows 0 to 2, so a margin around them reaches the borders
    // and the picture is the whole 5 × 3 terrain, 80 × 48 pixels.
    EXPECT_EQ(QImage(QString::fromStdString(file("z.png"))).size(), QSize(80, 48)) << "the margin stops at the terrain's sides";
    std::vector<std::int16_t> large(400, 0);
    const std::string wide = terrain("wide.map", 20, 20, large);
    // Index 210 is cell (10, 10). It is set only after wide.map is written, so that the two files
    // differ in this one cell, far enough from the borders for a full margin: 4 + 1 + 4 = 9 cells
    // of 2 pixels make 18.
    large[10 * 20 + 10] = 1;
    ASSERT_EQ(run(diffCommand, {wide, terrain("dot.map", 20, 20, large), "--png", file("dot.png"), "--tile-size", "2", "--zoom-to-changes"}), 1);
    EXPECT_EQ(QImage(QString::fromStdString(file("dot.png"))).size(), QSize(18, 18)) << "the cell and 4 cells around it";
}

TEST_F(DiffMerge, CellsPrintsALineACell)
{
    ASSERT_EQ(capture([&] { return cellsCommand({terrain("t.map", 2, 2, {5, -1, 0, 175})}); }), 0) << err;
    EXPECT_EQ(out, "0 0 5\n1 0 -1\n0 1 0\n1 1 175\n");
    // The row has three characters where two cells need four. With --lenient the map is still
    // read, and the second cell prints as the single character left.
    ASSERT_EQ(capture([&] { return cellsCommand({map("m.map", "2\r\n1\r\nA30\r\n"), "--lenient"}); }), 0) << err;
    EXPECT_EQ(out, "0 0 A3\n1 0 0\n");
}

TEST_F(DiffMerge, MergeWritesTheMergedTerrainAsTheEditorsDo)
{
    const std::string base = terrain("base.map", 3, 1, {1, 2, 3});
    // Ours changes column 0 and theirs column 2, so the edits do not meet and both are in the
    // result: 7, 2, 9.
    const std::string ours = terrain("ours.map", 3, 1, {7, 2, 3});
    const std::string theirs = terrain("theirs.map", 3, 1, {1, 2, 9});
    ASSERT_EQ(run(mergeCommand, {base, ours, theirs, "-o", file("out.map")}), 0) << err;
    EXPECT_EQ(readBytes(file("out.map")), terrainBytes(3, 1, {7, 2, 9}));
    EXPECT_EQ(out, "");
    ASSERT_EQ(run(mergeCommand, {base, ours, theirs}), 0) << err;
    EXPECT_EQ(readBytes(ours), terrainBytes(3, 1, {7, 2, 9})) << "without -o, over ours";
    EXPECT_FALSE(std::filesystem::exists(file("out.map.conflicts.png")));
}

TEST_F(DiffMerge, MergeListsAndDrawsTheConflictsKeepingOurs)
{
    const std::string base = terrain("base.map", 3, 1, {1, 2, 3});
    const std::string ours = terrain("ours.map", 3, 1, {4, 2, 5});
    const std::string theirs = terrain("theirs.map", 3, 1, {6, 2, 5});
    // Cell 0 became 4 on one side and 6 on the other, a conflict; cell 2 became 5 on both, which
    // is none. The result goes to the -o path, while --named sets the name used in the report and
    // for the picture.
    ASSERT_EQ(run(mergeCommand, {base, ours, theirs, "-o", file("out.map"), "--named", file("work/t.map")}), 1) << err;
    EXPECT_EQ(readBytes(file("out.map")), terrainBytes(3, 1, {4, 2, 5}));
    EXPECT_EQ(out, file("work/t.map") + ": 1 cell changed on both sides differently, each keeping ours, drawn in " + file("work/t.map")
            + ".conflicts.png (x, y: base, ours, theirs):\n0, 0: 1, 4, 6\n");
    // The picture's folder is missing here. That is told on the error stream, and the status stays
    // 1 for the conflict, with the merged file written.
    EXPECT_NE(err.find(file("work/t.map.conflicts.png") + ": the folder " + file("work") + " does not exist; the conflicts are not drawn"),
        std::string::npos)
        << err;
    ASSERT_EQ(run(mergeCommand, {base, ours, theirs, "-o", file("out.map")}), 1) << err;
    const QImage picture(QString::fromStdString(file("out.map.conflicts.png")));
    // Three cells by one at 32 pixels each. Pixel 16, 16 is the middle of the conflicting cell,
    // showing ours, 0, 16 is on its outline, and 48, 16 is the middle of the unchanged cell 1,
    // dimmed.
    ASSERT_EQ(picture.size(), QSize(96, 32));
    EXPECT_EQ(picture.pixel(16, 16), textureColour(4));
    EXPECT_EQ(picture.pixel(0, 16), 0xFFFF00FFu);
    EXPECT_LT(qGray(picture.pixel(48, 16)), qGray(textureColour(2)));

    // One side grows to 4 × 1 and the other to 3 × 2. Neither size wins by merging, so this counts
    // as a conflict and ours is written unchanged.
    ASSERT_EQ(run(mergeCommand, {base, terrain("wide.map", 4, 1, {1, 2, 3, 0}), terrain("tall.map", 3, 2, {1, 2, 3, 0, 0, 0}), "-o", file("out.map")}), 1);
    EXPECT_EQ(readBytes(file("out.map")), terrainBytes(4, 1, {1, 2, 3, 0}));
    EXPECT_NE(out.find("the size changed on both sides differently (base 3 × 1, ours 4 × 1, theirs 3 × 2): ours is kept whole"), std::string::npos)
        << out;
}

TEST_F(DiffMerge, MergeTakesASizeChangedOnOneSideWithTheOtherSidesEdits)
{
    const std::string base = terrain("base.map", 3, 2, {1, 2, 3, 4, 5, 6});
    // Ours drops column 2; theirs edits (2, 1), beyond ours, and (0, 0).
    const std::string ours = terrain("ours.map", 2, 2, {1, 2, 4, 5});
    // The 8 at (0, 0) is taken over. The 9 at (2, 1) lies in the column that ours removed and is
    // dropped without counting as a conflict, hence status 0.
    const std::string theirs = terrain("theirs.map", 3, 2, {8, 2, 3, 4, 5, 9});
    ASSERT_EQ(run(mergeCommand, {base, ours, theirs, "-o", file("out.map")}), 0) << out << err;
    EXPECT_EQ(readBytes(file("out.map")), terrainBytes(2, 2, {8, 2, 4, 5}));
}

TEST_F(DiffMerge, MergesTileMaps)
{
    const std::string base = map("base.map", "2\r\n1\r\n0010\r\n");
    struct Case {
        const char* name;
        std::string ours, theirs;
        int status;
        std::string merged;
        std::string told;
    };
    // In "theirs grown" only theirs changes the size, so the result is 3 wide: A3 from ours, 10
    // unchanged, and 22 from the new column.
    const Case cases[] = {
        {"each side a cell", "2\r\n1\r\nA310\r\n", "2\r\n1\r\n00B2\r\n", 0, "2\r\n1\r\nA3B2\r\n", ""},
        {"a conflict", "2\r\n1\r\nA310\r\n", "2\r\n1\r\nC410\r\n", 1, "2\r\n1\r\nA310\r\n", "0, 0: 00, A3, C4\n"},
        {"theirs grown", "2\r\n1\r\nA310\r\n", "3\r\n1\r\n001022\r\n", 0, "3\r\n1\r\nA31022\r\n", ""},
    };
    for (const Case& c : cases) {
        // Without -o the result replaces ours.map, so each pass writes both sides afresh before
        // merging; base.map is shared by the cases.
        EXPECT_EQ(run(mergeCommand, {base, map("ours.map", c.ours), map("theirs.map", c.theirs), "--palette", file("data/editor/p1.bmp")}),
            c.status)
            << c.name << err;
        EXPECT_EQ(readBytes(file("ours.map")), c.merged) << c.name;
        EXPECT_NE(out.find(c.told), std::string::npos) << c.name << out;
    }
    // Drawn by the conflict case, the picture is still there after the following merge, which had
    // no conflict.
    EXPECT_TRUE(std::filesystem::exists(file("ours.map.conflicts.png")));
    EXPECT_EQ(run(mergeCommand, {base, terrain("t.map", 1, 1, {0}), map("theirs.map", "2\r\n1\r\n0010\r\n")}), 2);
    EXPECT_NE(err.find("is a terrain file and " + base + " a tile-map editor's map"), std::string::npos) << err;
}

TEST_F(DiffMerge, MergeOfAFileAddedOnBothSidesKeepsOurs)
{
    // A base of zero bytes stands for a file that neither side started from. Equal files then
    // merge with status 0, while differing ones are not compared cell by cell: ours stays whole,
    // with status 1.
    const std::string empty = map("base.map", "");
    const std::string ours = terrain("ours.map", 1, 1, {1});
    EXPECT_EQ(run(mergeCommand, {empty, ours, terrain("same.map", 1, 1, {1})}), 0);
    EXPECT_EQ(run(mergeCommand, {empty, ours, terrain("other.map", 1, 1, {2})}), 1);
    EXPECT_NE(out.find("added on both sides differently, with no base to merge from: ours is kept whole"), std::string::npos) << out;
    EXPECT_EQ(readBytes(ours), terrainBytes(1, 1, {1}));
}

} // namespace
