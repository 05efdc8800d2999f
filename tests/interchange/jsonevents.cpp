/*
 * Turns the callbacks of two JSON readers into text, so that one string comparison shows whether
 * they agree. Both recorders write their lines through the same helpers, and the two public
 * functions append a word for how the reading ended. The recorder for streamJson can also ask for
 * a stop, which the reference has no counterpart to.
 */
#include "jsonevents.h"

#include "jsonstream.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>

using namespace interchange;

namespace {

// Each event as a line of text, then how the text ended.
std::string eventLine(char kind, const std::string& value = {})
{
    return std::string(1, kind) + value + "\n";
}

std::string floatText(double value)
{
    // The bit pattern tells apart what rounded decimal text would merge, and -0.0 from 0.0: 1.0
    // becomes 4607182418800017408.
    return std::to_string(std::bit_cast<std::uint64_t>(value));
}

struct RecordedEvents : JsonEvents {
    std::string lines;
    // Must be set to 1 or more before reading, because add() decrements it before testing: 0 would
    // wrap to the largest size_t.
    std::size_t eventsLeft = 0;
    bool null() override { return add('n'); }
    bool boolean(bool value) override { return add('b', value ? "1" : "0"); }
    bool integer(std::int64_t value) override { return add('i', std::to_string(value)); }
    bool unsignedInteger(std::uint64_t value) override { return add('u', std::to_string(value)); }
    bool floating(double value) override { return add('f', floatText(value)); }
    bool string(std::string& value) override { return add('s', value); }
    bool key(std::string& name) override { return add('k', name); }
    bool startObject() override { return add('{'); }
    bool endObject() override { return add('}'); }
    bool startArray() override { return add('['); }
    bool endArray() override { return add(']'); }

    bool add(char kind, const std::string& value = {})
    {
        lines += eventLine(kind, value);
        // The event that asks for the stop is recorded too: from 3, the first two events return
        // true, and the third adds its line and returns false.
        return --eventsLeft > 0;
    }
};

// The same record from the library the writer uses, as the reference.
struct ReferenceEvents : nlohmann::json_sax<nlohmann::json> {
    std::string lines;
    bool null() override { return add('n'); }
    bool boolean(bool value) override { return add('b', value ? "1" : "0"); }
    bool number_integer(number_integer_t value) override { return add('i', std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add('u', std::to_string(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add('f', floatText(value)); }
    bool string(string_t& value) override { return add('s', value); }
    // JSON text has no binary values; the library calls this for its binary formats.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return add('{'); }
    bool key(string_t& name) override { return add('k', name); }
    bool end_object() override { return add('}'); }
    bool start_array(std::size_t) override { return add('['); }
    bool end_array() override { return add(']'); }
    // Adds no line, so the record keeps the events before the error, and the false returned here
    // becomes the result of sax_parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool add(char kind, const std::string& value = {})
    {
        lines += eventLine(kind, value);
        return true;
    }
};

} // namespace

std::string jsonEventsOf(std::string_view text, std::size_t stopAt)
{
    RecordedEvents events;
    events.eventsLeft = stopAt;
    const JsonEnd end = streamJson(text, events);
    return events.lines + (end == JsonEnd::read ? "read" : end == JsonEnd::malformed ? "malformed" : "stopped");
}

std::string referenceJsonEventsOf(std::string_view text)
{
    ReferenceEvents events;
    const bool read = nlohmann::json::sax_parse(text, &events);
    return events.lines + (read ? "read" : "malformed");
}

