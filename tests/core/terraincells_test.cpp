#include "terraincells.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

namespace {

struct Case {
    const char* name;
    int width;
    int height;
    std::function<std::string()> cells;
    bool plain; // whether the banded reader takes it
};

// `count` numbers drawn from `pick`, each followed by `separator`.
std::string numbers(std::size_t count, const std::function<std::string(std::mt19937&)>& pick, const char* separator = " ")
{
    std::mt19937 random(7);
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += pick(random) + separator;
    return text;
}

std::string texture(std::mt19937& random)
{
    return std::to_string(int(random() % 400) - 100);
}

std::unique_ptr<core::TerrainMap> filled(int width, int height)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    terrain->width = width;
    terrain->height = height;
    for (int y = 0; y < core::TerrainGrid::side; ++y)
        for (int x = 0; x < core::TerrainGrid::side; ++x)
            terrain->cells(x, y) = 9;
    return terrain;
}

TEST(TerrainCells, ReadInBandsAsInOrder)
{
    const std::vector<Case> cases = {
        {"the largest terrain", 1001, 1001, [] { return numbers(1001 * 1001, texture); }, true},
        {"a short file", 1001, 1001, [] { return numbers(300001, texture) + "7"; }, true},
        {"a short file ending beyond 16 bits", 1001, 1001, [] { return numbers(300000, texture) + " 40000 "; }, true},
        {"wider than the grid", 1200, 900, [] { return numbers(1200 * 900, texture); }, true},
        {"taller than the grid", 50, 30000, [] { return numbers(50 * 30000, texture); }, true},
        {"more numbers than cells", 500, 400, [] { return numbers(500 * 400 * 2, texture); }, true},
        {"other blanks and signs", 700, 700,
            [] {
                return numbers(700 * 700, [](std::mt19937& r) { return r() % 2 ? texture(r) : "+" + std::to_string(r() % 300); }, "\r\t");
            },
            true},
        {"numbers beyond 16 bits", 800, 800,
            [] { return numbers(800 * 800, [](std::mt19937& r) { return r() % 50 ? texture(r) : std::string("-2147483648"); }); }, true},
        {"a comma", 600, 600, [] { return numbers(600 * 300, texture) + "5,6 " + numbers(600 * 300, texture); }, false},
        {"a word", 600, 600, [] { return numbers(600 * 300, texture) + "x " + numbers(600 * 300, texture); }, false},
        {"leading zeros past eleven digits", 600, 600,
            [] { return numbers(600 * 300, texture) + "000000000005 " + numbers(600 * 300, texture); }, false},
    };
    TempFolder folder;
    const auto untouched = filled(0, 0);
    for (const Case& c : cases) {
        const std::string cells = c.cells();
        ASSERT_GE(cells.size(), core::bandedBytes) << c.name;
        auto inOrder = filled(c.width, c.height);
        core::readCellsInOrder(cells, *inOrder);
        writeBytes(folder.file("cells"), "x" + cells);
        core::InputFile file;
        ASSERT_FALSE(file.open(folder.file("cells")));
        for (const core::CellText& text : {core::CellText(cells), core::CellText(file, 1)}) {
            auto inBands = filled(c.width, c.height);
            const core::BandedRead read = core::readCellsInBands(text, *inBands);
            EXPECT_EQ(read, c.plain ? core::BandedRead::done : core::BandedRead::notPlain) << c.name;
            const auto& expected = c.plain ? *inOrder : *untouched;
            EXPECT_EQ(std::memcmp(inBands->cells.row(0), expected.cells.row(0), 1001 * 1001 * 2), 0) << c.name;
        }
    }
}

TEST(TerrainCells, AFileThatShrinksWhileReadIsUnreadable)
{
    TempFolder folder;
    const std::string path = folder.file("cells");
    writeBytes(path, numbers(1001 * 1001, texture));
    core::InputFile file;
    ASSERT_FALSE(file.open(path));
    std::filesystem::resize_file(path, file.size() / 2);
    auto terrain = filled(1001, 1001);
    EXPECT_EQ(core::readCellsInBands(core::CellText(file, 0), *terrain), core::BandedRead::unreadable);
}

} // namespace
