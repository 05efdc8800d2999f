#include "pngwriter.h"

#include "progress.h"

#include "bandworkers.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
    appendBigEndian(out, std::uint32_t(crc));
}

// Draws the picture's pixel rows of one row of tiles, one after the other.
class TileRowDrawer {
public:
    explicit TileRowDrawer(const TiledPicture& picture)
        : picture_(picture)
        , tiles_(std::size_t(picture.columns))
        , pixels_(std::size_t(picture.columns) * std::size_t(picture.side))
    {
    }

    // The pixels of row y of the picture.
    const std::uint32_t* row(int y)
    {
        const int tileRow = y / picture_.side;
        if (tileRow != tileRow_) {
            tileRow_ = tileRow;
            for (int column = 0; column < picture_.columns; ++column)
                tiles_[std::size_t(column)] = &picture_.tile(column, tileRow);
        }
        const std::size_t side = std::size_t(picture_.side);
        const std::size_t inTile = std::size_t(y % picture_.side);
        for (std::size_t column = 0; column < tiles_.size(); ++column)
            std::memcpy(pixels_.data() + column * side, tiles_[column]->pixels.data() + inTile * side, side * sizeof(std::uint32_t));
        return pixels_.data();
    }

private:
    const TiledPicture& picture_;
    int tileRow_ = -1;
    std::vector<const core::Picture*> tiles_;
    std::vector<std::uint32_t> pixels_;
};

// A row as a PNG scan line: a filter byte, then each pixel's red, green and blue less
// those of its left neighbour (the "Sub" filter).
void filterRow(const std::uint32_t* pixels, int width, std::vector<unsigned char>& line)
{
    line[0] = 1;
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = pixels[x];
        unsigned char* out = line.data() + 1 + 3 * std::size_t(x);
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = 16 - 8 * channel;
            out[channel] = static_cast<unsigned char>(((pixel >> shift) & 0xFF) - ((left >> shift) & 0xFF));
        }
        left = pixel;
    }
}

// Rows first..last deflated as one piece of a zlib stream: raw deflate, ended by a sync
// flush so that pieces join, or finished when it is the last.
std::string deflateRows(const TiledPicture& picture, int first, int last, bool final, uLong& adler, Progress* progress)
{
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string compressed;
    std::array<unsigned char, 1 << 16> buffer{};
    const int width = picture.columns * picture.side;
    std::vector<unsigned char> line(1 + 3 * std::size_t(width));
    TileRowDrawer drawer(picture);
    adler = adler32(0, nullptr, 0);
    for (int y = first; y < last; ++y) {
        if (progress)
            progress->update(y - first, last - first);
        filterRow(drawer.row(y), width, line);
        adler = adler32(adler, line.data(), uInt(line.size()));
        stream.next_in = line.data();
        stream.avail_in = uInt(line.size());
        const int flush = y + 1 < last ? Z_NO_FLUSH : final ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return compressed;
}

} // namespace

std::vector<std::string_view> EncodedPng::pieces() const
{
    return std::vector<std::string_view>(parts.begin(), parts.end());
}

EncodedPng encodePng(const TiledPicture& picture, Progress* progress)
{
    const int width = picture.columns * picture.side;
    const int height = picture.rows * picture.side;
    std::string header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, deflate, adaptive filters, no interlace

    // Large pictures are deflated in bands on every core, the bands joined into one
    // zlib stream in one IDAT chunk; the first band tells the progress of all. The bands
    // stay apart, each with its check sums, and are written one after the other.
    const int bands = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(1, height / 64));
    EncodedPng png;
    png.parts.resize(std::size_t(bands) + 2);
    std::vector<uLong> adlers(static_cast<std::size_t>(bands));
    std::vector<uLong> crcs(static_cast<std::size_t>(bands));
    core::inBands(bands, [&](int band) {
        const int first = int(std::int64_t(height) * band / bands);
        const int last = int(std::int64_t(height) * (band + 1) / bands);
        std::string& piece = png.parts[std::size_t(band) + 1];
        piece = deflateRows(picture, first, last, band + 1 == bands, adlers[std::size_t(band)], band == 0 ? progress : nullptr);
        crcs[std::size_t(band)] = crc32(0, reinterpret_cast<const Bytef*>(piece.data()), uInt(piece.size()));
    });

    const std::string zlibHeader("\x78\x01", 2);
    std::string& start = png.parts.front();
    start.assign("\x89PNG\r\n\x1a\n", 8);
    appendChunk(start, "IHDR", header);
    std::size_t dataBytes = zlibHeader.size() + 4;
    for (int band = 0; band < bands; ++band)
        dataBytes += png.parts[std::size_t(band) + 1].size();
    appendBigEndian(start, std::uint32_t(dataBytes));
    const std::size_t typeAt = start.size();
    start += "IDAT" + zlibHeader;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(start.data() + typeAt), uInt(start.size() - typeAt));

    uLong adler = adler32(0, nullptr, 0);
    const z_off_t rowBytes = z_off_t(1 + 3 * std::int64_t(width));
    for (int band = 0; band < bands; ++band) {
        const int rows = int(std::int64_t(height) * (band + 1) / bands) - int(std::int64_t(height) * band / bands);
        adler = adler32_combine(adler, adlers[std::size_t(band)], rowBytes * rows);
        crc = crc32_combine(crc, crcs[std::size_t(band)], z_off_t(png.parts[std::size_t(band) + 1].size()));
    }
    std::string& end = png.parts.back();
    appendBigEndian(end, std::uint32_t(adler));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(end.data()), uInt(end.size()));
    appendBigEndian(end, std::uint32_t(crc));
    appendChunk(end, "IEND", {});
    return png;
}
