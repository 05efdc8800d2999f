#include "pngwriter.h"

#include "progress.h"

#include "bandworkers.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Fewer rows than this are not worth a thread of their own.
constexpr std::size_t rowsPerBand = 64;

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

// A failing zlib call as an exception: std::bad_alloc when memory ran out.
[[noreturn]] void throwZlibFailure(const char* call, int result, const z_stream& stream)
{
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    throw std::runtime_error(std::string("the picture could not be compressed: ") + call + ": "
        + (stream.msg ? stream.msg : zError(result)));
}

// A raw deflate stream at zlib's fastest level. zlib takes its memory from operator new,
// like the rest of the encoder, so that a test's failing allocator reaches it too.
class Deflater {
public:
    Deflater()
    {
        stream_.zalloc = [](voidpf, uInt items, uInt size) -> voidpf {
            return ::operator new(std::size_t(items) * size, std::nothrow);
        };
        stream_.zfree = [](voidpf, voidpf address) { ::operator delete(address); };
        if (const int result = deflateInit2(&stream_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY); result != Z_OK)
            throwZlibFailure("deflateInit2", result, stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater()
    {
        if (open_)
            deflateEnd(&stream_);
    }

    // Deflates `input` and appends what comes out to `out`. Z_SYNC_FLUSH ends a piece
    // that others follow on a byte boundary; Z_FINISH ends the stream.
    void deflate(const unsigned char* input, std::size_t size, int flush, std::string& out)
    {
        stream_.next_in = const_cast<unsigned char*>(input);
        stream_.avail_in = uInt(size);
        int result = Z_OK;
        do {
            stream_.next_out = buffer_.data();
            stream_.avail_out = uInt(buffer_.size());
            result = ::deflate(&stream_, flush);
            // Z_BUF_ERROR only says that a call had nothing left to do.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                throwZlibFailure("deflate", result, stream_);
            out.append(reinterpret_cast<const char*>(buffer_.data()), buffer_.size() - stream_.avail_out);
        } while (stream_.avail_out == 0);
        if (stream_.avail_in != 0 || (flush == Z_FINISH && result != Z_STREAM_END))
            throwZlibFailure("deflate", Z_BUF_ERROR, stream_);
    }

    // Frees the stream. A piece that others follow leaves it unfinished, which
    // deflateEnd reports as Z_DATA_ERROR although nothing was lost.
    void end(bool finished)
    {
        open_ = false;
        const int result = deflateEnd(&stream_);
        if (result != Z_OK && (finished || result != Z_DATA_ERROR))
            throwZlibFailure("deflateEnd", result, stream_);
    }

private:
    z_stream stream_{};
    bool open_ = true;
    std::array<unsigned char, 1 << 16> buffer_{};
};

// Rows first..last deflated as one piece of a zlib stream: raw deflate, ended by a sync
// flush so that pieces join, or finished when it is the last.
std::string deflateRows(const TiledPicture& picture, int first, int last, bool final, uLong& adler, Progress* progress)
{
    Deflater deflater;
    std::string compressed;
    const int width = picture.columns * picture.side;
    std::vector<unsigned char> line(1 + 3 * std::size_t(width));
    TileRowDrawer drawer(picture);
    adler = adler32(0, nullptr, 0);
    for (int y = first; y < last; ++y) {
        if (progress)
            progress->update(y - first, last - first);
        filterRow(drawer.row(y), width, line);
        adler = adler32(adler, line.data(), uInt(line.size()));
        deflater.deflate(line.data(), line.size(), y + 1 < last ? Z_NO_FLUSH : final ? Z_FINISH : Z_SYNC_FLUSH, compressed);
    }
    deflater.end(final);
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
    const int bands = core::bandCount(std::size_t(height), rowsPerBand);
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
