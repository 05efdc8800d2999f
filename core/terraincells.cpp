#include "terraincells.h"

#include "textrecords.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace core {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int bandCount(std::size_t bytes)
{
    const auto cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    return int(std::clamp<std::size_t>(bytes / (bandedBytes / 4), 1, cores));
}

// Runs work(band) for every band, each on a thread of its own but the first.
void inBands(int bands, const std::function<void(int)>& work)
{
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band)
        threads.emplace_back(work, band);
    work(0);
    for (std::thread& thread : threads)
        thread.join();
}

// Calls take(value) for each number of `text` in order; false at the first field that
// is no whole number of 32 bits, or when `take` returns false.
template<typename Take>
bool forEachNumber(std::string_view text, Take take)
{
    std::size_t pos = 0;
    while (true) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        if (pos == text.size())
            return true;
        const bool negative = text[pos] == '-';
        if (negative || text[pos] == '+')
            ++pos;
        const std::size_t digits = pos;
        std::int64_t value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - digits < 11)
            value = value * 10 + (text[pos++] - '0');
        if (pos == digits || (pos < text.size() && !isBlank(text[pos])))
            return false;
        value = negative ? -value : value;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        if (!take(std::int32_t(value)))
            return true;
    }
}

struct Band {
    std::string_view text;
    std::int64_t numbers = 0;
    std::int32_t last = 0;
    bool plain = true;
};

int digits(std::int16_t value)
{
    const int magnitude = value < 0 ? -int(value) : value;
    return magnitude < 10 ? 1 : magnitude < 100 ? 2 : magnitude < 1000 ? 3 : magnitude < 10000 ? 4 : 5;
}

} // namespace

void readCellsInOrder(std::string_view cells, TerrainMap& terrain)
{
    RecordReader reader(cells);
    std::int32_t holding = 0;
    for (std::int32_t y = 0; y < terrain.height && y < TerrainGrid::side; ++y) {
        for (std::int32_t x = 0; x < terrain.width; ++x) {
            if (!reader.integer(holding) && reader.atEnd()) {
                fillRemainingCells(terrain, x, y, holding);
                return;
            }
            if (x < TerrainGrid::side && holding >= std::numeric_limits<std::int16_t>::min()
                && holding <= std::numeric_limits<std::int16_t>::max())
                terrain.cells(x, y) = std::int16_t(holding);
        }
    }
}

bool readCellsInBands(std::string_view cells, TerrainMap& terrain)
{
    // Bands end between two numbers.
    const int count = bandCount(cells.size());
    std::vector<Band> bands(static_cast<std::size_t>(count));
    std::size_t start = 0;
    for (int band = 0; band < count; ++band) {
        std::size_t end = band + 1 == count ? cells.size() : std::max(start, cells.size() * std::size_t(band + 1) / std::size_t(count));
        while (end < cells.size() && !isBlank(cells[end]))
            ++end;
        bands[std::size_t(band)].text = cells.substr(start, end - start);
        start = end;
    }
    inBands(count, [&](int band) {
        Band& b = bands[std::size_t(band)];
        b.plain = forEachNumber(b.text, [&](std::int32_t value) {
            ++b.numbers;
            b.last = value;
            return true;
        });
    });
    if (!std::all_of(bands.begin(), bands.end(), [](const Band& b) { return b.plain; }))
        return false;

    const std::int64_t width = terrain.width;
    const std::int64_t wanted = width * std::int64_t(terrain.height);
    inBands(count, [&](int band) {
        std::int64_t index = 0;
        for (int before = 0; before < band; ++before)
            index += bands[std::size_t(before)].numbers;
        forEachNumber(bands[std::size_t(band)].text, [&](std::int32_t value) {
            if (index >= wanted || index / width >= TerrainGrid::side)
                return false;
            const std::int64_t x = index % width;
            if (x < TerrainGrid::side && value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
                terrain.cells(int(x), int(index / width)) = std::int16_t(value);
            ++index;
            return true;
        });
    });

    std::int64_t numbers = 0;
    std::int32_t last = 0;
    for (const Band& b : bands) {
        numbers += b.numbers;
        if (b.numbers > 0)
            last = b.last;
    }
    if (numbers < wanted)
        fillRemainingCells(terrain, numbers % width, numbers / width, last);
    return true;
}

void fillRemainingCells(TerrainMap& terrain, std::int64_t fromX, std::int64_t fromY, std::int32_t last)
{
    if (last < std::numeric_limits<std::int16_t>::min() || last > std::numeric_limits<std::int16_t>::max())
        return;
    const std::int64_t lastX = std::min<std::int64_t>(terrain.width, TerrainGrid::side);
    const std::int64_t lastY = std::min<std::int64_t>(terrain.height, TerrainGrid::side);
    for (std::int64_t y = fromY; y < lastY; ++y) {
        const std::int64_t startX = y == fromY ? fromX : 0;
        if (startX < lastX)
            std::fill(terrain.cells.row(int(y)) + startX, terrain.cells.row(int(y)) + lastX, std::int16_t(last));
    }
}

void writeRowsInBands(const TerrainMap& terrain, std::string& bytes)
{
    const int height = std::max(terrain.height, 0);
    const int width = std::max(terrain.width, 0);
    const int count = std::min(bandCount(std::size_t(width) * std::size_t(height) * 4), std::max(height, 1));
    const auto firstRow = [&](int band) { return int(std::int64_t(height) * band / count); };
    std::vector<std::size_t> lengths(static_cast<std::size_t>(count));
    inBands(count, [&](int band) {
        std::size_t length = 0;
        for (int y = firstRow(band); y < firstRow(band + 1); ++y) {
            length += 2;
            for (int x = 0; x < width; ++x)
                length += std::size_t(2 + digits(terrain.cells(x, y)));
        }
        lengths[std::size_t(band)] = length;
    });
    std::vector<std::size_t> offsets(static_cast<std::size_t>(count), bytes.size());
    for (int band = 1; band < count; ++band)
        offsets[std::size_t(band)] = offsets[std::size_t(band - 1)] + lengths[std::size_t(band - 1)];
    bytes.resize(offsets.back() + lengths.back());
    inBands(count, [&](int band) {
        char* out = bytes.data() + offsets[std::size_t(band)];
        for (int y = firstRow(band); y < firstRow(band + 1); ++y) {
            const std::int16_t* row = terrain.cells.row(y);
            for (int x = 0; x < width; ++x)
                out = RecordWriter::writeInteger(out, row[x]);
            *out++ = '\r';
            *out++ = '\n';
        }
    });
}

} // namespace core
