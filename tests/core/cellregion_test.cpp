/*
 * Checks the two ways of selecting cells by a same-or-not question: the connected region around a
 * clicked cell, and all matching cells wherever they lie. Terrains are written as rows of letters,
 * and the resulting runs are drawn back into rows of '#' and '.', so that expected regions can be
 * read as pictures. Since a picture hides how the cells were split into runs, the order and
 * separation of the runs are checked beside it.
 */
#include "cellregion.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using core::CellRun;

// A small terrain drawn as text, one letter a texture, and the region drawn over it.
struct Picture {
    std::vector<std::string> rows;

    // Needs at least one row, and takes the first row's length for all, so the rows of a picture
    // must be equally long.
    std::int32_t width() const { return std::int32_t(rows.front().size()); }
    std::int32_t height() const { return std::int32_t(rows.size()); }
    char at(std::int32_t x, std::int32_t y) const { return rows[std::size_t(y)][std::size_t(x)]; }
};

// The runs as a picture: '#' on their cells, '.' elsewhere.
std::vector<std::string> drawn(const std::vector<CellRun>& runs, std::int32_t width, std::int32_t height)
{
    // Starts with no cell covered. Overlapping runs would draw the same picture as clean ones,
    // which is why the tests also call sortedAndApart.
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
    for (const CellRun& run : runs)
        for (std::int32_t x = run.left; x < run.right; ++x)
            rows[std::size_t(run.y)][std::size_t(x)] = '#';
    return rows;
}

// Runs must go down the rows and from left to right within one. As right is exclusive, two runs of
// a row that merely touch also fail: columns 0 to 2 followed by 2 to 4 should have been one run, 0
// to 4.
bool sortedAndApart(const std::vector<CellRun>& runs)
{
    for (std::size_t n = 1; n < runs.size(); ++n)
        if (runs[n - 1].y > runs[n].y || (runs[n - 1].y == runs[n].y && runs[n - 1].right >= runs[n].left))
            return false;
    return true;
}

std::vector<CellRun> floodOf(const Picture& picture, std::int32_t x, std::int32_t y)
{
    // The clicked cell's own letter decides what counts as the same, so x and y must lie inside
    // the picture: at() does no range check.
    const char texture = picture.at(x, y);
    return core::floodRegion(picture.width(), picture.height(), x, y, [&](std::int32_t cx, std::int32_t cy) { return picture.at(cx, cy) == texture; });
}

TEST(FloodRegion, IsTheFourConnectedCellsOfTheClickedTexture)
{
    // In the case that reaches back over the seed row, the click is at 2, 2 and the cell 0, 2 lies
    // in the same row behind a 'b'. It is found only by going up to row 1, left along it and down
    // again.
    const struct {
        const char* what;
        Picture terrain;
        std::int32_t x, y;
        std::vector<std::string> region;
    } cases[] = {
        {"a corner is no connection", {{"aab", "aba", "baa"}}, 0, 0, {"##.", "#..", "..."}},
        {"the other side of the corner", {{"aab", "aba", "baa"}}, 2, 2, {"...", "..#", ".##"}},
        {"a one-cell region", {{"aab", "aba", "baa"}}, 1, 1, {"...", ".#.", "..."}},
        {"up the arms of a U and round a spiral",
            {{"aaaaaa", "abbbba", "abaaba", "ababba", "abaaaa"}}, 2, 4,
            {"######", "#....#", "#.##.#", "#.#..#", "#.####"}},
        {"reaching back over the seed row", {{"abab", "aaaa", "abab"}}, 2, 2, {"#.#.", "####", "#.#."}},
        {"to every edge of the terrain", {{"cc", "cc"}}, 1, 0, {"##", "##"}},
    };
    for (const auto& c : cases) {
        const std::vector<CellRun> runs = floodOf(c.terrain, c.x, c.y);
        EXPECT_EQ(drawn(runs, c.terrain.width(), c.terrain.height()), c.region) << c.what;
        EXPECT_TRUE(sortedAndApart(runs)) << c.what;
    }
}

TEST(FloodRegion, IsEmptyOutsideTheTerrainAndForACellThatIsNotSame)
{
    // Accepts any cell, so that an empty result can come only from the position or the terrain's
    // size. The four positions lie one step beyond the left, top, right and bottom edge of a 3 × 2
    // terrain.
    const auto always = [](std::int32_t, std::int32_t) { return true; };
    for (const auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
        EXPECT_TRUE(core::floodRegion(3, 2, x, y, always).empty()) << x << ", " << y;
    EXPECT_TRUE(core::floodRegion(0, 0, 0, 0, always).empty());
    // The clicked cell is in the refused column 1. Its neighbours in columns 0 and 2 would match,
    // but the region must not start from them.
    EXPECT_TRUE(core::floodRegion(3, 2, 1, 1, [](std::int32_t x, std::int32_t) { return x != 1; }).empty());
}

// The cells beyond the terrain's width and height are hidden, not part of it: they are
// never asked about, even where they hold the same texture.
TEST(FloodRegion, NeverAsksAboutACellOutsideTheTerrain)
{
    int outside = 0;
    const auto same = [&](std::int32_t x, std::int32_t y) {
        // Adds one for each question about a cell outside 3 × 2. Answering true even there would
        // let a search that strays go on straying and be counted.
        outside += x < 0 || y < 0 || x >= 3 || y >= 2;
        return true;
    };
    EXPECT_EQ(core::floodRegion(3, 2, 2, 1, same), (std::vector<CellRun>{{0, 0, 3}, {1, 0, 3}}));
    EXPECT_EQ(core::matchingCells(3, 2, same), (std::vector<CellRun>{{0, 0, 3}, {1, 0, 3}}));
    EXPECT_EQ(outside, 0);
}

// Against a plain breadth-first search, on terrains of a few textures where regions
// wind and enclose each other.
TEST(FloodRegion, FindsWhatABreadthFirstSearchFinds)
{
    // A fixed seed gives the same terrains on each run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        Picture terrain;
        const int width = 1 + int(random() % 40);
        const int height = 1 + int(random() % 30);
        for (int y = 0; y < height; ++y) {
            terrain.rows.emplace_back();
            for (int x = 0; x < width; ++x)
                terrain.rows.back() += char('a' + random() % (round % 2 ? 2 : 3));
        }
        const std::int32_t x = std::int32_t(random() % unsigned(width));
        const std::int32_t y = std::int32_t(random() % unsigned(height));

        // The expected picture is also the search's record of visited cells.
        std::vector<std::string> expected(std::size_t(height), std::string(std::size_t(width), '.'));
        std::deque<std::pair<int, int>> queue{{x, y}};
        expected[std::size_t(y)][std::size_t(x)] = '#';
        while (!queue.empty()) {
            const auto [cx, cy] = queue.front();
            queue.pop_front();
            for (const auto [nx, ny] : {std::pair{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}}) {
                // A cell is marked when it is queued, not when it is taken out, so none enters the
                // queue twice. The range checks must come first, because the lookups after them
                // index the rows directly.
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || expected[std::size_t(ny)][std::size_t(nx)] == '#'
                    || terrain.at(nx, ny) != terrain.at(x, y))
                    continue;
                expected[std::size_t(ny)][std::size_t(nx)] = '#';
                queue.emplace_back(nx, ny);
            }
        }
        const std::vector<CellRun> runs = floodOf(terrain, x, y);
        EXPECT_EQ(drawn(runs, width, height), expected) << "round " << round;
        EXPECT_TRUE(sortedAndApart(runs)) << "round " << round;
    }
}

TEST(MatchingCells, AreEveryCellOfTheTextureWhereverItLies)
{
    const Picture terrain{{"abaa", "bbba", "aabb"}};
    // In the top row "abaa" the 'b' at column 1 parts the cells into the runs 0 to 1 and 2 to 4,
    // though they share a texture.
    const std::vector<CellRun> runs = core::matchingCells(terrain.width(), terrain.height(), [&](std::int32_t x, std::int32_t y) { return terrain.at(x, y) == 'a'; });
    EXPECT_EQ(runs, (std::vector<CellRun>{{0, 0, 1}, {0, 2, 4}, {1, 3, 4}, {2, 0, 2}}));
    EXPECT_TRUE(core::matchingCells(4, 3, [](std::int32_t, std::int32_t) { return false; }).empty());
}

} // namespace
