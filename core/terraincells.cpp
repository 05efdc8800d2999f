#include "terraincells.h"

#include "textrecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

namespace core {
namespace {

// What a byte is to the reader, looked up in one table so that the field loop makes a
// single test per byte.
enum ByteClass : std::uint8_t { otherByte, digitByte, spaceByte, lineEndByte, commaByte };

constexpr std::array<std::uint8_t, 256> byteClasses = [] {
    std::array<std::uint8_t, 256> classes {};
    for (char digit = '0'; digit <= '9'; ++digit)
        classes[std::uint8_t(digit)] = digitByte;
    classes[std::uint8_t(' ')] = classes[std::uint8_t('\t')] = spaceByte;
    classes[std::uint8_t('\r')] = classes[std::uint8_t('\n')] = lineEndByte;
    classes[std::uint8_t(',')] = commaByte;
    return classes;
}();

std::uint8_t classOf(char c)
{
    return byteClasses[std::uint8_t(c)];
}

// Space, tab, CR and LF.
bool isBlank(char c)
{
    return std::uint8_t(classOf(c) - spaceByte) <= lineEndByte - spaceByte;
}

// A blank or a comma.
bool endsField(char c)
{
    return classOf(c) >= spaceByte;
}

bool fits16Bits(std::int32_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// Once a file has no number left every later read fails, so each cell of the rectangle
// from (fromX, fromY) on, inside the grid, receives the last number read.
void fillRemainingCells(TerrainMap& terrain, std::int64_t fromX, std::int64_t fromY, std::int32_t last)
{
    if (!fits16Bits(last))
        return;
    const std::int64_t lastX = std::min<std::int64_t>(terrain.width, TerrainGrid::side);
    const std::int64_t lastY = std::min<std::int64_t>(terrain.height, TerrainGrid::side);
    for (std::int64_t y = fromY; y < lastY; ++y) {
        const std::int64_t startX = y == fromY ? fromX : 0;
        if (startX < lastX)
            std::fill(terrain.cells.row(int(y)) + startX, terrain.cells.row(int(y)) + lastX, std::int16_t(last));
    }
}

// A cell's form takes seven bytes at most: "-32768 ".
constexpr std::size_t cellRoom = 7;

// The integer form of the numbers most cells hold, 0 to 999, in eight bytes each: the
// form, then its length in the last byte, so that a cell is written with one copy.
constexpr int tabledForms = 1000;
constexpr auto smallForms = [] {
    std::array<std::array<char, 8>, tabledForms> forms {};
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

// Writes the cell's form at `out`, which has eight bytes of room; returns its end.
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

std::string_view TerrainText::nextPiece()
{
    if (!file_) {
        const std::string_view piece = bytes_;
        bytes_ = {};
        return piece;
    }
    if (failed_)
        return {};
    buffer_.erase(0, cut_);
    bufferOffset_ += cut_;
    cut_ = 0;
    while (offset_ < file_->size()) {
        const std::size_t kept = buffer_.size();
        const std::size_t length = std::min(filePieceBytes, file_->size() - offset_);
        buffer_.resize(kept + length);
        const auto got = file_->readAt(offset_, buffer_.data() + kept, length);
        if (!got || *got < length) {
            failed_ = true;
            return {};
        }
        offset_ += length;
        // The piece ends at the last field that begins after a blank; without one, it
        // takes in more of the file.
        for (std::size_t at = buffer_.size(); at-- > std::max<std::size_t>(kept, 1);)
            if (isBlank(buffer_[at - 1]) && !endsField(buffer_[at])) {
                cut_ = at;
                return std::string_view(buffer_.data(), cut_);
            }
    }
    cut_ = buffer_.size();
    return std::string_view(buffer_.data(), cut_);
}

std::optional<FileError> TerrainText::error() const
{
    if (!failed_)
        return std::nullopt;
    return file_->error();
}

[[gnu::always_inline]] inline TerrainNumbers::Field TerrainNumbers::nextField(std::int32_t& value)
{
    // The place in the piece is held in locals, which stay in registers through the loops.
    const char* at = at_;
    const char* end = end_;
    while (true) {
        while (at != end && isBlank(*at))
            ++at;
        if (at != end)
            break;
        const std::string_view piece = text_.nextPiece();
        at_ = end_ = nullptr;
        if (piece.empty())
            return Field::end;
        at = piece.data();
        end = piece.data() + piece.size();
    }
    fieldStart_ = at;
    const bool negative = *at == '-';
    at += negative || *at == '+';
    const char* const digits = at;
    while (at != end && *at == '0')
        ++at;
    // Ten digits after the leading zeros hold every 32-bit magnitude and cannot wrap round.
    const char* const significant = at;
    std::uint64_t magnitude = 0;
    while (at != end && classOf(*at) == digitByte) {
        magnitude = magnitude * 10 + std::uint64_t(*at - '0');
        ++at;
    }
    const bool number = at != digits && at - significant <= 10 && (at == end || endsField(*at))
        && magnitude <= std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    while (at != end && !endsField(*at))
        ++at;
    fieldEnd_ = at;
    // The spaces after the field, and one comma or one line end: one test in the usual
    // case, where the next field follows.
    while (at != end && classOf(*at) == spaceByte)
        ++at;
    if (at != end && classOf(*at) >= lineEndByte) {
        if (*at == ',') {
            ++at;
        } else {
            at += *at == '\r';
            at += at != end && *at == '\n';
        }
    }
    at_ = at;
    end_ = end;
    if (!number)
        return Field::notANumber;
    value = negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
    return Field::number;
}

TerrainNumbers::Field TerrainNumbers::next(std::int32_t& value)
{
    return nextField(value);
}

std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain, CellRepairs* repairs)
{
    const std::int64_t width = std::max(terrain.width, 0);
    const std::int64_t cells = width * std::max(terrain.height, 0);
    std::int32_t holding = 0;
    bool numberRead = false;
    std::int64_t found = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
    // What a cell receives in place of a field that is no number, and the cells after the
    // last field, when the text ends early.
    const auto held = [&]() -> std::optional<std::int16_t> {
        return numberRead && fits16Bits(holding) ? std::optional<std::int16_t>(std::int16_t(holding)) : std::nullopt;
    };
    // Rows beyond the grid are read too, to count the numbers the file holds for them.
    std::int16_t* row = cells > 0 ? terrain.cells.row(0) : nullptr;
    const auto place = [&](std::int32_t value, const char* field) {
        if (fits16Bits(value)) {
            if (row && x < TerrainGrid::side)
                row[x] = std::int16_t(value);
        } else if (repairs && field) {
            repairs->beyond16Bits(numbers.text_.offsetOf(field), x, y, value);
        }
        if (++x == width) {
            x = 0;
            ++y;
            row = y < TerrainGrid::side ? terrain.cells.row(int(y)) : nullptr;
        }
    };
    while (found < cells) {
        const TerrainNumbers::Field field = numbers.nextField(holding);
        if (field == TerrainNumbers::Field::end) {
            if (repairs)
                repairs->textEnds(found, cells, held());
            fillRemainingCells(terrain, x, y, holding);
            return found;
        }
        if (field == TerrainNumbers::Field::notANumber && repairs)
            repairs->notANumber(numbers.text_.offsetOf(numbers.fieldStart_), x, y, numbers.lastField(), held());
        numberRead = numberRead || field == TerrainNumbers::Field::number;
        place(holding, field == TerrainNumbers::Field::number ? numbers.fieldStart_ : nullptr);
        ++found;
    }
    if (repairs) {
        std::size_t after = 0;
        std::size_t firstAfter = 0;
        for (std::int32_t ignored = 0; numbers.nextField(ignored) != TerrainNumbers::Field::end; ++after)
            if (after == 0)
                firstAfter = numbers.text_.offsetOf(numbers.fieldStart_);
        if (after > 0)
            repairs->fieldsAfterLastCell(firstAfter, after);
    }
    return found;
}

std::size_t rowRoom(const TerrainMap& terrain)
{
    return std::size_t(std::max(terrain.width, 0)) * cellRoom + 2;
}

char* writeRow(const TerrainMap& terrain, int y, char* out)
{
    const std::int16_t* const row = terrain.cells.row(y);
    // Held in a local, for the bytes written could be the terrain's as far as the
    // compiler knows.
    const int width = terrain.width;
    // A cell's form is copied as eight bytes, which may reach into the room of the cells
    // after it; the last of the row is written exactly, so that none reaches past the
    // row's room.
    for (int x = 0; x + 1 < width; ++x)
        out = writeCell(out, row[x]);
    if (width > 0)
        out = RecordWriter::writeInteger(out, row[width - 1]);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

} // namespace core
