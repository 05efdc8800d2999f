#include "terraincells.h"

#include "bandworkers.h"
#include "largeblock.h"
#include "plainnumbers.h"
#include "textrecords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace core {
namespace {

// Pieces of a file are read into a buffer of this size.
constexpr std::size_t pieceBytes = std::size_t(64) << 10;

int bandCount(std::size_t bytes)
{
    return int(std::clamp<std::size_t>(bytes / (bandedBytes / 4), 1, std::size_t(bandThreads())));
}

// Calls take(value) for each number of the text of [begin, end), a piece at a time; a band
// ends at a blank or at the end of the text.
template<typename Take>
BandedRead readBandNumbers(const CellText& text, std::size_t begin, std::size_t end, Take take)
{
    std::string buffer;
    for (std::size_t pos = begin; pos < end;) {
        const std::size_t length = std::min(end - pos, text.maxPiece());
        const auto piece = text.piece(pos, length, buffer);
        if (!piece)
            return BandedRead::unreadable;
        std::string_view numbers = *piece;
        if (pos + length < end) {
            // A number may run on into the next piece: this one stops after its last blank.
            const std::size_t lastBlank = numbers.find_last_of(plain::blanks);
            if (lastBlank == std::string_view::npos)
                return BandedRead::notPlain;
            numbers = numbers.substr(0, lastBlank + 1);
        }
        if (!readPlainNumbers(numbers, take))
            return BandedRead::notPlain;
        pos += numbers.size();
    }
    return BandedRead::done;
}

// The first blank at or after `from`, or the end of the text.
std::optional<std::size_t> blankFrom(const CellText& text, std::size_t from)
{
    std::string buffer;
    while (from < text.size()) {
        const auto piece = text.piece(from, std::min<std::size_t>(text.size() - from, 64), buffer);
        if (!piece)
            return std::nullopt;
        const std::size_t blank = piece->find_first_of(plain::blanks);
        if (blank != std::string_view::npos)
            return from + blank;
        from += piece->size();
    }
    return text.size();
}

// One band of the text, read on a thread of its own: its numbers as cells, the
// positions of those beyond 16 bits, whose cells stay as they are, and the last one.
struct Band {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::int16_t* values = nullptr;
    std::int64_t count = 0;
    std::vector<std::int64_t> beyond16Bits;
    std::int32_t last = 0;
    BandedRead read = BandedRead::done;
};

// Every number takes a digit and a blank at least.
std::size_t mostNumbers(const Band& band)
{
    return (band.end - band.begin) / 2 + 1;
}

// Keeps the numbers of a band as they are read. It runs for every number, so it is
// inlined into the reading loop.
struct BandNumbers {
    std::int16_t* values;
    std::vector<std::int64_t>& beyond16Bits;
    std::int64_t count = 0;
    std::int32_t last = 0;

    [[gnu::always_inline]] void operator()(std::int32_t value)
    {
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            beyond16Bits.push_back(count);
        values[count++] = std::int16_t(value);
        last = value;
    }
};

void readBand(const CellText& text, Band& band)
{
    // Counted apart from the band: bands side by side in memory would share cache lines.
    BandNumbers numbers{band.values, band.beyond16Bits};
    band.read = readBandNumbers(text, band.begin, band.end, std::ref(numbers));
    band.count = numbers.count;
    band.last = numbers.last;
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
        placeRun(band.values + from, skipped - from, index + from, terrain);
        from = skipped + 1;
    }
    placeRun(band.values + from, band.count - from, index + from, terrain);
}

// The integer form of the numbers most cells hold, 0 to 999, in eight bytes each: the
// form, then its length in the last byte, so that a cell is written with one copy.
constexpr int tabledForms = 1000;
constexpr auto smallForms = [] {
    std::array<std::array<char, 8>, tabledForms> forms{};
    for (int n = 0; n < tabledForms; ++n) {
        std::array<char, 8>& form = forms[std::size_t(n)];
        const int digits = n < 10 ? 1 : n < 100 ? 2 : 3;
        form[0] = ' ';
        for (int i = digits, rest = n; i > 0; --i, rest /= 10)
            form[std::size_t(i)] = char('0' + rest % 10);
        form[std::size_t(digits) + 1] = ' ';
        form[7] = char(digits + 2);
    }
    return forms;
}();

// Writes the cell's integer form at `out`, which has eight bytes of room; returns its end.
char* writeCell(char* out, std::int16_t value)
{
    if (unsigned(value) < tabledForms) {
        const std::array<char, 8>& form = smallForms[std::size_t(value)];
        std::memcpy(out, form.data(), form.size());
        return out + form[7];
    }
    return RecordWriter::writeInteger(out, value);
}

} // namespace

std::size_t CellText::maxPiece() const
{
    return file_ ? pieceBytes : size_;
}

std::optional<std::string_view> CellText::piece(std::size_t offset, std::size_t length, std::string& buffer) const
{
    if (!file_)
        return text_.substr(offset, length);
    if (buffer.size() < length)
        buffer.resize(length);
    const auto got = file_->readAt(from_ + offset, buffer.data(), length);
    if (!got || *got < length)
        return std::nullopt;
    return std::string_view(buffer.data(), length);
}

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

BandedRead readCellsInBands(const CellText& cells, TerrainMap& terrain)
{
    // Bands end between two numbers.
    const int count = bandCount(cells.size());
    std::vector<Band> bands(static_cast<std::size_t>(count));
    std::size_t start = 0;
    for (int band = 0; band < count; ++band) {
        const std::size_t split = band + 1 == count ? cells.size() : std::max(start, cells.size() * std::size_t(band + 1) / std::size_t(count));
        const auto end = blankFrom(cells, split);
        if (!end)
            return BandedRead::unreadable;
        bands[std::size_t(band)].begin = start;
        bands[std::size_t(band)].end = *end;
        start = *end;
    }

    std::size_t values = 0;
    for (const Band& band : bands)
        values += mostNumbers(band);
    const LargeArray<std::int16_t> numbers = largeArray<std::int16_t>(values);
    values = 0;
    for (Band& band : bands) {
        band.values = numbers.get() + values;
        values += mostNumbers(band);
    }

    // Nothing changes unless every band is read whole and plain.
    inBands(count, [&](int band) { readBand(cells, bands[std::size_t(band)]); });
    for (const BandedRead read : {BandedRead::unreadable, BandedRead::notPlain})
        if (std::any_of(bands.begin(), bands.end(), [read](const Band& b) { return b.read == read; }))
            return read;
    std::vector<std::int64_t> firstIndex(bands.size(), 0);
    for (std::size_t band = 1; band < bands.size(); ++band)
        firstIndex[band] = firstIndex[band - 1] + bands[band - 1].count;
    inBands(count, [&](int band) { placeBand(bands[std::size_t(band)], firstIndex[std::size_t(band)], terrain); });

    const std::int64_t read = firstIndex.back() + bands.back().count;
    const auto lastRead = std::find_if(bands.rbegin(), bands.rend(), [](const Band& b) { return b.count > 0; });
    const std::int64_t width = terrain.width;
    if (read < width * std::int64_t(terrain.height))
        fillRemainingCells(terrain, read % width, read / width, lastRead == bands.rend() ? 0 : lastRead->last);
    return BandedRead::done;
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

// A row's bytes at most: every number eight, and CR LF.
std::size_t maxRowBytes(const TerrainMap& terrain)
{
    return std::size_t(std::max(terrain.width, 0)) * 8 + 2;
}

RowBands::RowBands(const TerrainMap& terrain)
    : terrain_(terrain)
{
    const int height = std::max(terrain.height, 0);
    const int width = std::max(terrain.width, 0);
    const int count = std::min(bandCount(std::size_t(width) * std::size_t(height) * 4), std::max(height, 1));
    for (int band = 0; band <= count; ++band)
        firstRows_.push_back(int(std::int64_t(height) * band / count));
}

std::size_t RowBands::room() const
{
    return std::size_t(firstRows_.back()) * maxRowBytes(terrain_);
}

std::vector<std::string_view> RowBands::write(char* out) const
{
    // Each band has the room of its rows at most, so that all are written at once.
    const int width = std::max(terrain_.width, 0);
    std::vector<std::string_view> written(firstRows_.size() - 1);
    inBands(int(written.size()), [&](int band) {
        char* const start = out + std::size_t(firstRows_[std::size_t(band)]) * maxRowBytes(terrain_);
        char* at = start;
        for (int y = firstRows_[std::size_t(band)]; y < firstRows_[std::size_t(band) + 1]; ++y) {
            const std::int16_t* row = terrain_.cells.row(y);
            // A cell's form is copied as eight bytes, which may reach into the next cell's
            // place; the last of the row is written exactly, so that none reaches past it.
            for (int x = 0; x + 1 < width; ++x)
                at = writeCell(at, row[x]);
            if (width > 0)
                at = RecordWriter::writeInteger(at, row[width - 1]);
            *at++ = '\r';
            *at++ = '\n';
        }
        written[std::size_t(band)] = std::string_view(start, std::size_t(at - start));
    });
    return written;
}

} // namespace core
