#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace core {

// Writes the print statements of the game's text files. An integer is written with a
// leading space (or its minus sign) and a trailing space; a comma moves to the next
// 14-column print zone; every statement ends with CR LF. Texts go out in Windows-1252.
class RecordWriter {
public:
    static constexpr std::size_t zoneWidth = 14;

    void reserve(std::size_t bytes) { out_.reserve(bytes); }

    void integer(std::int32_t value)
    {
        char buffer[maxIntegerLength];
        out_.append(buffer, std::size_t(writeInteger(buffer, value) - buffer));
    }

    // The integer form at `out`, at most maxIntegerLength bytes; returns the end.
    static constexpr std::size_t maxIntegerLength = 13;
    static char* writeInteger(char* out, std::int32_t value)
    {
        if (value >= 0)
            *out++ = ' ';
        out = std::to_chars(out, out + 11, value).ptr;
        *out++ = ' ';
        return out;
    }

    // The text's own line ends are written as they stand.
    void text(std::string_view utf8);

    // The comma separator: spaces up to the start of the next print zone.
    void nextZone();

    // The end of a statement: CR LF.
    void endLine()
    {
        out_ += "\r\n";
        lineStart_ = out_.size();
    }

    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    std::size_t lineStart_ = 0;
};

// Reads the input statements of the game's text files. Numbers may be spread over lines
// in any way: spaces, commas and line ends separate them. A text field runs to the next
// comma or line end, or between double quotes. A read that finds no field, or a numeric
// field that is no number of the target's range, fails and leaves the target alone.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    bool integer(std::int32_t& target) { return readInteger(target); }
    bool integer(std::int16_t& target) { return readInteger(target); }

    // The field is converted from Windows-1252 to UTF-8.
    bool text(std::string& target);

    // Whether no numeric field is left: only spaces and line ends remain.
    bool atEnd();

    // The offset of the next byte to read.
    std::size_t position() const { return pos_; }

private:
    enum : std::uint8_t { blank = 1, numberEnd = 2 };
    static constexpr auto classes = [] {
        std::array<std::uint8_t, 256> table{};
        for (const unsigned char c : {' ', '\t', '\r', '\n'})
            table[c] = blank | numberEnd;
        table[std::uint8_t(',')] = numberEnd;
        return table;
    }();
    static bool isBlank(char c) { return classes[std::uint8_t(c)] & blank; }
    static bool endsNumber(char c) { return classes[std::uint8_t(c)] & numberEnd; }

    // Scans the field and its value in one pass: this runs for every cell of a terrain.
    template<typename Integer>
    bool readInteger(Integer& target)
    {
        const std::size_t size = bytes_.size();
        std::size_t pos = pos_;
        while (pos < size && isBlank(bytes_[pos]))
            ++pos;
        if (pos == size) {
            pos_ = pos;
            return false;
        }
        bool negative = false;
        if (bytes_[pos] == '-' || bytes_[pos] == '+')
            negative = bytes_[pos++] == '-';
        const std::size_t digitsStart = pos;
        std::int64_t value = 0;
        bool isNumber = true;
        for (; pos < size && !endsNumber(bytes_[pos]); ++pos) {
            const unsigned digit = unsigned(bytes_[pos]) - '0';
            if (digit > 9 || value > std::numeric_limits<std::int32_t>::max())
                isNumber = false;
            else
                value = value * 10 + digit;
        }
        pos_ = pos;
        skipNumberEnd();
        if (negative)
            value = -value;
        if (!isNumber || pos == digitsStart || value < std::numeric_limits<Integer>::min()
            || value > std::numeric_limits<Integer>::max())
            return false;
        target = Integer(value);
        return true;
    }

    void skipLineEnd()
    {
        if (pos_ < bytes_.size() && bytes_[pos_] == '\r')
            ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
            ++pos_;
    }

    // A number ends at a blank, a comma or a line end; the blanks after it and one comma
    // or line end that follows them belong to the same field.
    void skipNumberEnd()
    {
        while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t'))
            ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == ',')
            ++pos_;
        else
            skipLineEnd();
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace core
