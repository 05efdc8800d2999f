/*
 * Encodes tiled pictures to PNG and checks the result from three sides: the chunk structure
 * through zlib, the pixels through QImage, and the behaviour when memory runs out. Tiles supplies
 * the input, with a colour formula that serves both to draw the tiles and to predict the decoded
 * pixels. The encoder returns its output in parts, which joined puts together before a test looks
 * at the bytes. The memory tests make allocations or a tile request fail and expect an exception
 * from encodePng but an error text from writePng.
 */
#include "failingallocator.h"
#include "output.h"
#include "pngwriter.h"
#include "progress.h"

#include "bandworkers.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <zlib.h>

#include <filesystem>
#include <new>

namespace {

// A picture whose every pixel differs from its neighbours, in tiles that all differ.
class Tiles {
public:
    Tiles(int columns, int rows, int side)
        : columns_(columns)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                tiles_.push_back(tile(c, r, side));
        // The callback holds this and returns references into tiles_, so the Tiles object must
        // stay where it is and outlive any use of picture; a copy's callback would still read the
        // original.
        picture = {columns, rows, side, [this](int c, int r) -> const core::Picture& { return tiles_[std::size_t(r * columns_ + c)]; }};
    }

    // Opaque, with the three channels cut to 8 bits. For x = 1, y = 0 it gives red 37, green 7 and
    // blue 0, so 0xFF250700.
    static std::uint32_t colour(int x, int y) { return 0xFF000000u | std::uint32_t((x * 37 + y) & 0xFF) << 16 | std::uint32_t((y * 53 + x * 7) & 0xFF) << 8 | std::uint32_t((x * y) & 0xFF); }

    TiledPicture picture;

private:
    static core::Picture tile(int column, int row, int side)
    {
        core::Picture tile = core::makePicture(side, side);
        // Colours come from the position in the whole picture, not in the tile, so tiles swapped
        // or shifted by the encoder give wrong pixels.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                tile.setPixel(x, y, colour(column * side + x, row * side + y));
        return tile;
    }

    int columns_;
    std::vector<core::Picture> tiles_;
};

std::string joined(const EncodedPng& png)
{
    std::string bytes;
    for (const std::string& part : png.parts)
        bytes += part;
    return bytes;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
{
    // The casts to uint8_t come first because a plain char may be signed, and a byte such as 0xFF
    // would then spread ones over the higher bits.
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16
        | std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint8_t(bytes[at + 3]);
}

// Checks every chunk's CRC and inflates the image data, which checks its Adler-32;
// returns the size of the inflated scan lines.
std::size_t inflatedSize(const std::string& png)
{
    std::string data;
    // Starts after the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data and 4
    // of CRC, so a header chunk with 13 data bytes at 8 puts the next one at 33.
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        // Type and data together, since the CRC covers both but not the length.
        const std::string chunk = png.substr(at + 4, 4 + std::size_t(length));
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size())), bigEndian(png, at + 8 + length)) << chunk.substr(0, 4);
        // The image data is one zlib stream that may be split over several chunks, so it is joined
        // before inflating.
        if (chunk.starts_with("IDAT"))
            data += chunk.substr(4);
        at += 12 + length;
    }
    z_stream stream{};
    inflateInit(&stream);
    // Z_FINISH expects the whole output to fit in one go; scan lines beyond these 64 MiB would
    // fail the check below.
    std::string out(std::size_t(64) << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << (stream.msg ? stream.msg : "");
    inflateEnd(&stream);
    return out.size() - stream.avail_out;
}

TEST(PngWriter, APictureOfManyBandsDecodesToItsPixels)
{
    const int side = 16;
    const int rows = 64;
    if (core::bandCount(std::size_t(rows * side), 64) < 2)
        GTEST_SKIP() << "one core: one band";
    const Tiles tiles(5, rows, side);
    const std::string png = joined(encodePng(tiles.picture));
    const int width = 5 * side;
    const int height = rows * side;
    // A scan line is one filter byte and three bytes a pixel: 1024 lines of 1 + 240 bytes, 246784
    // in all.
    EXPECT_EQ(inflatedSize(png), std::size_t(height) * (1 + 3 * std::size_t(width)));
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
    ASSERT_EQ(image.size(), QSize(width, height));
    int wrong = 0;
    // Mismatches are counted and checked once, so a broken picture gives one failure instead of up
    // to 81920.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            wrong += image.pixel(x, y) != Tiles::colour(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, RunningOutOfMemoryAnywhereThrowsAndNeverGivesABrokenPicture)
{
    const Tiles tiles(3, 32, 8);
    const std::string expected = joined(encodePng(tiles.picture));
    // Counting starts after a first encoding, so allocations made only on first use are not in the
    // number.
    const long before = failingAllocator::allocations();
    (void)encodePng(tiles.picture);
    const long allocations = failingAllocator::allocations() - before;
    ASSERT_GT(allocations, 0);
    // Fails the first allocation, then the second, and so on. The last round asks for one more
    // than an encoding makes, so it has to succeed.
    for (long n = 1; n <= allocations + 1; ++n) {
        bool outOfMemory = false;
        EncodedPng png;
        failingAllocator::failAllocation(n);
        try {
            png = encodePng(tiles.picture);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        // Comes before the checks, whose own allocations could otherwise hit the armed failure.
        failingAllocator::disarm();
        if (!outOfMemory) {
            EXPECT_EQ(joined(png), expected) << "allocation " << n << " of " << allocations;
        }
        EXPECT_EQ(outOfMemory, n <= allocations) << "allocation " << n << " of " << allocations;
    }
}

TEST(PngWriter, AShortageOnABandsThreadIsReportedAndNothingWritten)
{
    const TempFolder folder;
    const Tiles tiles(2, 64, 8);
    TiledPicture failing = tiles.picture;
    failing.tile = [&](int column, int row) -> const core::Picture& {
        // Row 60 of 64 lies near the end, so rows before it can be encoded before the failure
        // shows.
        if (row == 60)
            throw std::bad_alloc();
        return tiles.picture.tile(column, row);
    };
    const std::string path = folder.file("out.png");
    Progress progress("rendering", std::chrono::milliseconds(0));
    ::testing::internal::CaptureStderr();
    const std::string error = writePng(failing, path, &progress);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, path + ": out of memory while encoding the picture; nothing was written");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(told.find("rendering: 0%"), std::string::npos) << told;
    EXPECT_NE(told.find("\rrendering: stopped.\n"), std::string::npos) << told;
    EXPECT_EQ(told.find("done"), std::string::npos) << "a failure is not done: " << told;
}

} // namespace
