#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace interchange {

// What a JSON document holds, told value by value as the reader meets it, in the
// document's order. Each call returns whether to read on.
class JsonEvents {
public:
    virtual ~JsonEvents() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    // A whole number below zero that fits 64 bits, "-0" too.
    virtual bool integer(std::int64_t value) = 0;
    // Any other whole number that fits 64 bits.
    virtual bool unsignedInteger(std::uint64_t value) = 0;
    // A number with a fraction or an exponent, or a whole number beyond 64 bits.
    virtual bool floating(double value) = 0;
    // The text of a string or a key, its escapes resolved; the callee may take it.
    virtual bool string(std::string& value) = 0;
    virtual bool key(std::string& name) = 0;
    virtual bool startObject() = 0;
    virtual bool endObject() = 0;
    virtual bool startArray() = 0;
    virtual bool endArray() = 0;
};

enum class JsonEnd { read, stopped, malformed };

// Reads the JSON text in `bytes` (one value, a UTF-8 byte-order mark allowed before it,
// strings of valid UTF-8, numbers of finite size, then blanks up to the end or a NUL byte), telling `events` what it holds until
// it is read, an event stops it, or the text is found malformed. Holds nothing of the
// document beyond the string being read and a bit for each open container.
JsonEnd streamJson(std::string_view bytes, JsonEvents& events);

} // namespace interchange
