#include "jsonstream.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

namespace interchange {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::uint32_t codePoint, std::string& text)
{
    if (codePoint < 0x80) {
        text += char(codePoint);
    } else if (codePoint < 0x800) {
        text += char(0xC0 | (codePoint >> 6));
        text += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += char(0xE0 | (codePoint >> 12));
        text += char(0x80 | ((codePoint >> 6) & 0x3F));
        text += char(0x80 | (codePoint & 0x3F));
    } else {
        text += char(0xF0 | (codePoint >> 18));
        text += char(0x80 | ((codePoint >> 12) & 0x3F));
        text += char(0x80 | ((codePoint >> 6) & 0x3F));
        text += char(0x80 | (codePoint & 0x3F));
    }
}

// Reads a text through, without recursion: its place in the text, and its open
// containers, each a bit (object or array). Each step that fails sets how the reading ends.
class JsonReader {
public:
    JsonReader(std::string_view bytes, JsonEvents& events)
        : at_(bytes.data())
        , end_(bytes.data() + bytes.size())
        , events_(events)
    {
    }

    JsonEnd read()
    {
        if (end_ - at_ >= 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF")
            at_ += 3;
        skipBlanks();
        bool opened = false;
        if (!value(opened))
            return ending_;
        while (!open_.empty()) {
            skipBlanks();
            if (at_ == end_)
                return JsonEnd::malformed;
            const bool inObject = open_.back();
            if (*at_ == (inObject ? '}' : ']')) {
                ++at_;
                open_.pop_back();
                if (!(inObject ? events_.endObject() : events_.endArray()))
                    return JsonEnd::stopped;
                opened = false;
                continue;
            }
            if (!opened) {
                if (*at_ != ',')
                    return JsonEnd::malformed;
                ++at_;
                skipBlanks();
            }
            if (inObject && !member())
                return ending_;
            opened = false;
            if (!value(opened))
                return ending_;
        }
        // As nlohmann-json, which this reader replaced, a NUL byte after the value ends the
        // text, whatever follows it.
        skipBlanks();
        return at_ == end_ || *at_ == '\0' ? JsonEnd::read : JsonEnd::malformed;
    }

private:
    void skipBlanks()
    {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    bool malformed()
    {
        ending_ = JsonEnd::malformed;
        return false;
    }

    // An event's answer: when it is no, the reading ends there, stopped.
    bool afterEvent(bool goOn)
    {
        ending_ = JsonEnd::stopped;
        return goOn;
    }

    // A member's key and its colon, up to its value.
    bool member()
    {
        if (at_ == end_ || *at_ != '"')
            return malformed();
        ++at_;
        if (!string())
            return malformed();
        if (!afterEvent(events_.key(text_)))
            return false;
        skipBlanks();
        if (at_ == end_ || *at_ != ':')
            return malformed();
        ++at_;
        skipBlanks();
        return true;
    }

    // One value; a container is opened, and `opened` set, for the loop to read its members.
    bool value(bool& opened)
    {
        if (at_ == end_)
            return malformed();
        switch (*at_) {
        case '{':
        case '[':
            opened = true;
            open_.push_back(*at_++ == '{');
            return afterEvent(open_.back() ? events_.startObject() : events_.startArray());
        case '"':
            ++at_;
            return string() ? afterEvent(events_.string(text_)) : malformed();
        case 't':
            return word("true") && afterEvent(events_.boolean(true));
        case 'f':
            return word("false") && afterEvent(events_.boolean(false));
        case 'n':
            return word("null") && afterEvent(events_.null());
        default:
            return number();
        }
    }

    bool word(std::string_view text)
    {
        if (std::size_t(end_ - at_) < text.size() || std::string_view(at_, text.size()) != text)
            return malformed();
        at_ += text.size();
        return true;
    }

    bool digits()
    {
        if (at_ == end_ || !isDigit(*at_))
            return false;
        while (at_ != end_ && isDigit(*at_))
            ++at_;
        return true;
    }

    bool number()
    {
        const char* const start = at_;
        const bool negative = *at_ == '-';
        if (negative)
            ++at_;
        if (at_ == end_ || !isDigit(*at_))
            return malformed();
        // Up to 19 digits cannot pass 64 bits; a 20th may, and more always do.
        const char* const digitsStart = at_;
        std::uint64_t magnitude = 0;
        if (*at_ == '0')
            ++at_;
        else
            for (; at_ != end_ && isDigit(*at_); ++at_)
                magnitude = magnitude * 10 + unsigned(*at_ - '0');
        const std::ptrdiff_t digitCount = at_ - digitsStart;
        bool beyond64Bits = digitCount > 20;
        if (digitCount == 20) {
            magnitude = 0;
            for (const char* digit = digitsStart; digit != at_ && !beyond64Bits; ++digit)
                beyond64Bits = __builtin_mul_overflow(magnitude, 10u, &magnitude) || __builtin_add_overflow(magnitude, unsigned(*digit - '0'), &magnitude);
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            whole = false;
            if (!digits())
                return malformed();
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            whole = false;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-'))
                ++at_;
            if (!digits())
                return malformed();
        }
        constexpr std::uint64_t lowestMagnitude = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;
        if (whole && !beyond64Bits && !negative)
            return afterEvent(events_.unsignedInteger(magnitude));
        if (whole && !beyond64Bits && magnitude <= lowestMagnitude)
            return afterEvent(events_.integer(magnitude == lowestMagnitude ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(magnitude)));
        // Read in the C locale, whatever the program's, as JSON writes numbers.
        static const locale_t plainLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
        const std::string text(start, at_);
        const double value = ::strtod_l(text.c_str(), nullptr, plainLocale);
        if (!std::isfinite(value))
            return malformed();
        return afterEvent(events_.floating(value));
    }

    // Four hex digits after "\u".
    bool codeUnit(std::uint32_t& unit)
    {
        if (end_ - at_ < 4)
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(*at_++);
            if (digit < 0)
                return false;
            unit = unit << 4 | std::uint32_t(digit);
        }
        return true;
    }

    bool escape()
    {
        if (at_ == end_)
            return false;
        switch (*at_++) {
        case '"': text_ += '"'; return true;
        case '\\': text_ += '\\'; return true;
        case '/': text_ += '/'; return true;
        case 'b': text_ += '\b'; return true;
        case 'f': text_ += '\f'; return true;
        case 'n': text_ += '\n'; return true;
        case 'r': text_ += '\r'; return true;
        case 't': text_ += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t unit = 0;
        if (!codeUnit(unit) || (unit >= 0xDC00 && unit <= 0xDFFF))
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate must be followed by its low one.
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
                return false;
            at_ += 2;
            if (!codeUnit(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(unit, text_);
        return true;
    }

    // One character of two to four bytes, as UTF-8 allows them: no overlong form, no
    // surrogate, nothing beyond U+10FFFF.
    bool multibyte()
    {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned lead = byte(0);
        int length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end_ - at_ < length || byte(1) < low || byte(1) > high)
            return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                return false;
        text_.append(at_, std::size_t(length));
        at_ += length;
        return true;
    }

    // The rest of a string after its opening quote, into text_.
    bool string()
    {
        text_.clear();
        for (;;) {
            const char* const run = at_;
            while (at_ != end_ && static_cast<unsigned char>(*at_) >= 0x20 && static_cast<unsigned char>(*at_) < 0x80 && *at_ != '"'
                && *at_ != '\\')
                ++at_;
            text_.append(run, at_);
            if (at_ == end_)
                return false;
            if (*at_ == '"') {
                ++at_;
                return true;
            }
            if (*at_ == '\\') {
                ++at_;
                if (!escape())
                    return false;
            } else if (static_cast<unsigned char>(*at_) < 0x20 || !multibyte()) {
                return false;
            }
        }
    }

    const char* at_;
    const char* const end_;
    JsonEvents& events_;
    std::vector<bool> open_;
    std::string text_;
    JsonEnd ending_ = JsonEnd::malformed;
};

} // namespace

JsonEnd streamJson(std::string_view bytes, JsonEvents& events)
{
    return JsonReader(bytes, events).read();
}

} // namespace interchange
