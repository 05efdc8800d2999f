/*
 * Tests the set of random textures, first alone and then through a bucket fill. While the set is
 * on and not empty, valueFor returns one of its members in place of the current texture; otherwise
 * the current texture comes back unchanged. The same seed gives the same fill, and a redo restores
 * the recorded cells instead of picking again.
 */
#include "bucketfilltool.h"
#include "faketoolhost.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(RandomTextures, TogglesTexturesAndPaintsTheCurrentOneUntilOnWithASet)
{
    RandomTextures random(7);
    EXPECT_TRUE(random.toggle(3));
    EXPECT_TRUE(random.toggle(5));
    EXPECT_FALSE(random.toggle(3)) << "a second Ctrl+click removes it";
    EXPECT_FALSE(random.contains(3));
    EXPECT_TRUE(random.contains(5));
    EXPECT_EQ(random.valueFor(2), 2) << "off";

    random.setOn(true);
    // With 5 as the only member, the pick is certain whatever the seed.
    EXPECT_EQ(random.valueFor(2), 5);
    const core::TerrainGrid grid;
    const core::TerrainEdit fill = core::TerrainEdit::ofRectangle(grid, 0, 0, 2, 2, random.valueAt(2));
    core::TerrainMap terrain;
    fill.redo(terrain);
    EXPECT_EQ(terrain.cells(1, 1), 5) << "a rectangle fill asks the set too";
    // Removes the last member, so picking() turns false although the set is still switched on.
    random.toggle(5);
    EXPECT_FALSE(random.picking());
    EXPECT_EQ(random.valueFor(2), 2) << "on with an empty set";
    EXPECT_EQ(random.valueFor(std::nullopt), std::nullopt);
}

TEST(RandomTextures, ABucketFillPicksEachCellFromTheSetTheSameWayForTheSameSeed)
{
    const auto fill = [](std::uint64_t seed) {
        auto host = std::make_unique<FakeToolHost>(40, 40);
        host->random = RandomTextures(seed);
        for (const std::int16_t texture : {3, 4, 9})
            host->random.toggle(texture);
        host->random.setOn(true);
        BucketFillTool bucket(*host);
        // The new terrain is a single region, so one press at cell 0 fills all 1600 cells.
        bucket.press({0, Qt::LeftButton, {}});
        return host;
    };
    const auto host = fill(11);
    std::map<std::int16_t, int> shares;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ++shares[host->document().terrain().cells(x, y)];
    ASSERT_EQ(shares.size(), 3u) << "only the set's textures, each of them";
    // An even share is 533 by integer division, and the margin is 80, so each count must lie
    // between 453 and 613.
    for (const auto& [texture, count] : shares)
        EXPECT_NEAR(count, 1600 / 3, 1600 * 0.05) << texture;
    EXPECT_EQ(host->document().history().count(), 1);

    EXPECT_EQ(fill(11)->savedBytes(), host->savedBytes());
    EXPECT_NE(fill(12)->savedBytes(), host->savedBytes());

    const std::string after = host->savedBytes();
    host->document().undo();
    EXPECT_EQ(host->savedBytes(), FakeToolHost(40, 40).savedBytes());
    host->document().redo();
    EXPECT_EQ(host->savedBytes(), after);
}

} // namespace
