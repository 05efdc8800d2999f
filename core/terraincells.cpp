#include "terraincells.h"

#include "textrecords.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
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

// Reads up to eleven digits from `p` into `value`; returns where the digits end. With
// eight bytes at hand, a number of up to seven digits is read without a branch per
// digit: the digits are found and combined in one 64-bit word.
const char* readDigits(const char* p, const char* end, std::int64_t& value)
{
    if (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t x = word ^ 0x3030303030303030u;
        // A byte is a digit when its high nibble is now 0 and its low nibble at most 9.
        const std::uint64_t notDigit = (x & 0xF0F0F0F0F0F0F0F0u) | (((x & 0x0F0F0F0F0F0F0F0Fu) + 0x0606060606060606u) & 0x1010101010101010u);
        const std::uint64_t marks = (((notDigit & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | notDigit) & 0x8080808080808080u;
        const int length = marks == 0 ? 8 : std::countr_zero(marks) / 8;
        if (length == 0)
            return p;
        if (length < 8) {
            // Shifted up, the digits follow zeros; the first digit is the most significant.
            std::uint64_t digits = x << (64 - 8 * length);
            digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
            digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
            digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
            value = std::int64_t(digits);
            return p + length;
        }
    }
    const char* const start = p;
    value = 0;
    while (p != end && unsigned(*p - '0') < 10 && p - start < 11)
        value = value * 10 + (*p++ - '0');
    return p;
}

// One band of the file's text, read on a thread of its own: its numbers as cells, the
// positions of those beyond 16 bits, whose cells stay as they are, and the last one.
struct Band {
    std::string_view text;
    std::unique_ptr<std::int16_t[]> values;
    std::int64_t count = 0;
    std::vector<std::int64_t> beyond16Bits;
    std::int32_t last = 0;
};

// False at the first field that is no whole number of 32 bits.
bool readBand(Band& band)
{
    // Every number takes a digit and a blank at least.
    band.values = std::make_unique_for_overwrite<std::int16_t[]>(band.text.size() / 2 + 1);
    const char* p = band.text.data();
    const char* const end = p + band.text.size();
    std::int64_t count = 0;
    while (true) {
        while (p != end && isBlank(*p))
            ++p;
        if (p == end)
            break;
        const bool negative = *p == '-';
        if (negative || *p == '+')
            ++p;
        std::int64_t value = 0;
        const char* const digitsEnd = readDigits(p, end, value);
        if (digitsEnd == p || (digitsEnd != end && !isBlank(*digitsEnd)))
            return false;
        p = digitsEnd;
        value = negative ? -value : value;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            band.beyond16Bits.push_back(count);
        band.values[std::size_t(count++)] = std::int16_t(value);
        band.last = std::int32_t(value);
    }
    band.count = count;
    return true;
}

// Copies `count` numbers to the cells from number `index` of the rectangle on, row by
// row, dropping those beyond the rectangle or the grid.
void placeRun(const std::int16_t* values, std::int64_t count, std::int64_t index, TerrainMap& terrain)
{
    const std::int64_t width = terrain.width;
    count = std::min(count, width * terrain.height - index);
    std::int64_t y = index / width;
    std::int64_t x = index % width;
    while (count > 0 && y < TerrainGrid::side) {
        const std::int64_t run = std::min(count, width - x);
        if (x < TerrainGrid::side)
            std::copy_n(values, std::min<std::int64_t>(run, TerrainGrid::side - x), terrain.cells.row(int(y)) + x);
        values += run;
        count -= run;
        x = 0;
        ++y;
    }
}

void placeBand(const Band& band, std::int64_t index, TerrainMap& terrain)
{
    std::int64_t from = 0;
    for (const std::int64_t skipped : band.beyond16Bits) {
        placeRun(band.values.get() + from, skipped - from, index + from, terrain);
        from = skipped + 1;
    }
    placeRun(band.values.get() + from, band.count - from, index + from, terrain);
}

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
    std::vector<char> plain(bands.size());
    inBands(count, [&](int band) { plain[std::size_t(band)] = readBand(bands[std::size_t(band)]); });
    if (!std::all_of(plain.begin(), plain.end(), [](char read) { return read; }))
        return false;

    std::vector<std::int64_t> firstIndex(bands.size(), 0);
    for (std::size_t band = 1; band < bands.size(); ++band)
        firstIndex[band] = firstIndex[band - 1] + bands[band - 1].count;
    inBands(count, [&](int band) { placeBand(bands[std::size_t(band)], firstIndex[std::size_t(band)], terrain); });

    const std::int64_t numbers = firstIndex.back() + bands.back().count;
    const auto lastRead = std::find_if(bands.rbegin(), bands.rend(), [](const Band& b) { return b.count > 0; });
    const std::int64_t width = terrain.width;
    if (numbers < width * std::int64_t(terrain.height))
        fillRemainingCells(terrain, numbers % width, numbers / width, lastRead == bands.rend() ? 0 : lastRead->last);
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
