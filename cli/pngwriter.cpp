#include "pngwriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// The rows as PNG scan lines: a filter byte, then each pixel's red, green and blue less
// those of its left neighbour (the "Sub" filter).
void filterRow(const core::Picture& picture, int y, std::vector<unsigned char>& line)
{
    const std::uint32_t* pixels = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
    line[0] = 1;
    std::uint32_t left = 0;
    for (int x = 0; x < picture.width; ++x) {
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
std::string deflateRows(const core::Picture& picture, int first, int last, bool final, uLong& adler)
{
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string compressed;
    std::array<unsigned char, 1 << 16> buffer{};
    std::vector<unsigned char> line(1 + 3 * std::size_t(picture.width));
    adler = adler32(0, nullptr, 0);
    for (int y = first; y < last; ++y) {
        filterRow(picture, y, line);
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

std::string encodePng(const core::Picture& picture)
{
    std::string header;
    appendBigEndian(header, std::uint32_t(picture.width));
    appendBigEndian(header, std::uint32_t(picture.height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, deflate, adaptive filters, no interlace

    // Large pictures are deflated in bands on every core, the bands joined into one
    // zlib stream.
    const int height = picture.height;
    const int bands = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(1, height / 64));
    std::vector<std::string> pieces(static_cast<std::size_t>(bands));
    std::vector<uLong> adlers(static_cast<std::size_t>(bands));
    std::vector<std::thread> workers;
    for (int band = 0; band < bands; ++band) {
        const int first = int(std::int64_t(height) * band / bands);
        const int last = int(std::int64_t(height) * (band + 1) / bands);
        workers.emplace_back([&, band, first, last] {
            pieces[std::size_t(band)] = deflateRows(picture, first, last, band + 1 == bands, adlers[std::size_t(band)]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::string stream("\x78\x01", 2);
    uLong adler = adler32(0, nullptr, 0);
    const z_off_t rowBytes = z_off_t(1 + 3 * std::int64_t(picture.width));
    for (int band = 0; band < bands; ++band) {
        stream += pieces[std::size_t(band)];
        const int rows = int(std::int64_t(height) * (band + 1) / bands) - int(std::int64_t(height) * band / bands);
        adler = adler32_combine(adler, adlers[std::size_t(band)], rowBytes * rows);
    }
    appendBigEndian(stream, std::uint32_t(adler));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", {});
    return png;
}
