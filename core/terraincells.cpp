#include "terraincells.h"

#include "textrecords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace core {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool endsField(char c)
{
    return isBlank(c) || c == ',';
}

bool fits16Bits(std::int32_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// One to seven digits that end at a blank or a comma, as the eight bytes at `at` hold
// them, each digit's value in its byte.
struct ShortNumber {
    std::uint64_t bytes;
    int count;
};

// The field at `at` when it is such a number. Most cells are, and finding it in eight
// bytes at once spares a branch on each digit, which the varying lengths mispredict.
std::optional<ShortNumber> shortNumberAt(const char* at, const char* end)
{
    if (end - at < 8)
        return std::nullopt;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    const std::uint64_t digits = word ^ 0x3030303030303030u;
    // The top bit of every byte that is no digit: above 9 once '0' is taken away. A carry
    // out of such a byte reaches only bytes after it.
    const std::uint64_t notDigits = ((digits + 0x7676767676767676u) | digits) & 0x8080808080808080u;
    if (notDigits == 0)
        return std::nullopt;
    const int count = std::countr_zero(notDigits) / 8;
    if (count == 0 || !endsField(at[count]))
        return std::nullopt;
    return ShortNumber{digits, count};
}

// The value of the first `count` digits of `digits`, the first the most significant:
// shifted to the top, they follow zeros, and are combined in pairs, fours and eights.
std::uint64_t valueOfDigits(std::uint64_t digits, int count)
{
    digits <<= 8 * (8 - count);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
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

// The integer form of the numbers most cells hold, 0 to 999, in eight bytes each: the
// form, then its length in the last byte, so that a cell is written with one copy and
// no branch on its number of digits.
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

// A file is read in pieces of this size, which stay in the processor's caches.
constexpr std::size_t pieceBytes = std::size_t(64) << 10;

// A cell's form takes seven bytes at most ("-32768 "); one more for the table's copy.
constexpr std::size_t cellRoom = 8;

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
    cut_ = 0;
    while (offset_ < file_->size()) {
        const std::size_t kept = buffer_.size();
        const std::size_t length = std::min(pieceBytes, file_->size() - offset_);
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

TerrainNumbers::Field TerrainNumbers::next(std::int32_t& value)
{
    while (true) {
        while (at_ != end_ && isBlank(*at_))
            ++at_;
        if (at_ != end_)
            break;
        const std::string_view piece = text_.nextPiece();
        if (piece.empty())
            return Field::end;
        at_ = piece.data();
        end_ = piece.data() + piece.size();
    }
    if (const auto digits = shortNumberAt(at_, end_)) {
        value = std::int32_t(valueOfDigits(digits->bytes, digits->count));
        at_ += digits->count;
        skipFieldEnd();
        return Field::number;
    }
    const bool negative = *at_ == '-';
    const char* const digits = at_ + (negative || *at_ == '+' ? 1 : 0);
    std::uint32_t magnitude = 0;
    const auto [after, failure] = std::from_chars(digits, end_, magnitude);
    at_ = after;
    const bool number = failure == std::errc() && (at_ == end_ || endsField(*at_))
        && magnitude <= std::uint32_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    while (at_ != end_ && !endsField(*at_))
        ++at_;
    skipFieldEnd();
    if (!number)
        return Field::notANumber;
    value = negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
    return Field::number;
}

void TerrainNumbers::skipFieldEnd()
{
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\t'))
        ++at_;
    if (at_ != end_ && *at_ == ',') {
        ++at_;
        return;
    }
    if (at_ != end_ && *at_ == '\r')
        ++at_;
    if (at_ != end_ && *at_ == '\n')
        ++at_;
}

std::int64_t readCells(TerrainNumbers& numbers, TerrainMap& terrain)
{
    if (terrain.width <= 0 || terrain.height <= 0)
        return 0;
    std::int32_t holding = 0;
    std::int64_t found = 0;
    // Rows beyond the grid are read too, to count the numbers the file holds for them.
    for (std::int64_t y = 0; y < terrain.height; ++y) {
        std::int16_t* const row = y < TerrainGrid::side ? terrain.cells.row(int(y)) : nullptr;
        for (std::int64_t x = 0; x < terrain.width; ++x, ++found) {
            if (numbers.next(holding) == TerrainNumbers::Field::end) {
                fillRemainingCells(terrain, x, y, holding);
                return found;
            }
            if (row && x < TerrainGrid::side && fits16Bits(holding))
                row[x] = std::int16_t(holding);
        }
    }
    return found;
}

void appendRows(const TerrainMap& terrain, std::string& bytes)
{
    const int width = std::max(terrain.width, 0);
    const std::size_t rowRoom = std::size_t(width) * cellRoom + 2;
    bytes.reserve(bytes.size() + std::size_t(std::max(terrain.height, 0)) * rowRoom);
    for (int y = 0; y < terrain.height; ++y) {
        const std::size_t start = bytes.size();
        bytes.resize(start + rowRoom);
        char* at = bytes.data() + start;
        const std::int16_t* const row = terrain.cells.row(y);
        for (int x = 0; x < width; ++x)
            at = writeCell(at, row[x]);
        *at++ = '\r';
        *at++ = '\n';
        bytes.resize(std::size_t(at - bytes.data()));
    }
}

} // namespace core
