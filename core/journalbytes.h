#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// Appends integers in little-endian order, and texts with their length before them: the
// byte form of journal records and of the edits they carry.
class ByteWriter {
public:
    template <class Integer>
    void put(Integer value)
    {
        putAll(std::span<const Integer>(&value, 1));
    }
    // Many integers at once: the room for them is made once, for the edits of large
    // rectangles.
    template <class Integer>
    void putAll(std::span<const Integer> values)
    {
        static_assert(std::is_integral_v<Integer>);
        const std::size_t start = bytes_.size();
        bytes_.resize(start + values.size() * sizeof(Integer));
        char* out = bytes_.data() + start;
        if constexpr (std::endian::native == std::endian::little) {
            if (!values.empty())
                std::memcpy(out, values.data(), values.size() * sizeof(Integer));
            return;
        }
        for (const Integer value : values) {
            const auto bits = std::make_unsigned_t<Integer>(value);
            for (std::size_t i = 0; i < sizeof(Integer); ++i)
                *out++ = char(std::uint8_t(bits >> (8 * i)));
        }
    }
    void putText(std::string_view text)
    {
        put(std::uint32_t(text.size()));
        bytes_.append(text);
    }

    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Reads what ByteWriter wrote, from bytes that may be cut short or made up: every read
// checks that the bytes are there, and a failed read fails every read after it, so that
// a decoder checks ok() once at its end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes)
        : bytes_(bytes)
    {
    }

    template <class Integer>
    Integer get()
    {
        static_assert(std::is_integral_v<Integer>);
        if (!has(sizeof(Integer)))
            return 0;
        std::make_unsigned_t<Integer> bits = 0;
        for (std::size_t i = 0; i < sizeof(Integer); ++i)
            bits |= std::make_unsigned_t<Integer>(std::uint8_t(bytes_[position_ + i])) << (8 * i);
        position_ += sizeof(Integer);
        return Integer(bits);
    }
    std::string_view getText()
    {
        const auto length = get<std::uint32_t>();
        if (!has(length))
            return {};
        const std::string_view text = bytes_.substr(position_, length);
        position_ += length;
        return text;
    }
    // Whether `count` items of `itemBytes` each can still follow: checked before making
    // room for them, so that a made-up count allocates nothing.
    bool holds(std::uint64_t count, std::size_t itemBytes) const
    {
        return ok_ && count <= remaining() / itemBytes;
    }
    void fail() { ok_ = false; }

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && position_ == bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    bool has(std::uint64_t count)
    {
        if (ok_ && count > remaining())
            ok_ = false;
        return ok_;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

} // namespace core
