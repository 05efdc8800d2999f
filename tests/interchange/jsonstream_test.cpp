#include "jsonstream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <random>

using namespace interchange;

namespace {

// Each event as a line of text, then how the text ended.
std::string eventLine(char kind, const std::string& value = {})
{
    return std::string(1, kind) + value + "\n";
}

std::string floatText(double value)
{
    return std::to_string(std::bit_cast<std::uint64_t>(value));
}

struct RecordedEvents : JsonEvents {
    std::string lines;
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
        return true;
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
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return add('{'); }
    bool key(string_t& name) override { return add('k', name); }
    bool end_object() override { return add('}'); }
    bool start_array(std::size_t) override { return add('['); }
    bool end_array() override { return add(']'); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool add(char kind, const std::string& value = {})
    {
        lines += eventLine(kind, value);
        return true;
    }
};

std::string ours(std::string_view text)
{
    RecordedEvents events;
    const JsonEnd end = streamJson(text, events);
    return events.lines + (end == JsonEnd::read ? "read" : end == JsonEnd::malformed ? "malformed" : "stopped");
}

std::string reference(std::string_view text)
{
    ReferenceEvents events;
    const bool read = nlohmann::json::sax_parse(text, &events);
    return events.lines + (read ? "read" : "malformed");
}

} // namespace

TEST(JsonStream, ReadsAsTheWritersLibraryReads)
{
    const std::string texts[] = {"{}", "[]", " \r\n\t{ \"a\" : [ 1 , -2, 3.5, 1e2, 2E-3, true, false, null, \"x\" ] } \n",
        "0", "-0", "18446744073709551615", "18446744073709551616", "99999999999999999999", "100000000000000000000",
        "-9223372036854775808", "-9223372036854775809", "1e400", "-1e400", "1e-400", "0.0000000000000000000000001",
        "\xEF\xBB\xBF{}", "\xEF\xBB{}", " \xEF\xBB\xBF{}", "\"\\u00e9\\ud83d\\ude00\\u0000\\\"\\\\\\/\\b\\f\\n\\r\\t\"",
        "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x9F\xBF\"",
        "\"\xED\xA0\x80\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\xC3\"",
        "\"\xE2\x82\"", "\"\xE2\x82\xC0\"", "\"\xF0\x9F\x98\xC0\"", "\"\xF0\x9F\xC0\x80\"", "\"\x01\"", "\"\x7F\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\\ud800x\"",
        "\"\\u12G4\"", "\"\\u12\"", "\"\\q\"", "\"abc", "", " ", "{", "[", "[1,]", "[,1]", "{,}", "{\"a\"}", "{\"a\":}",
        "{\"a\" 1}", "{1:2}", "{\"a\":1,}", "[1 2]", "[1]]", "{} {}", "01", "[01]", "-01", "1.", ".5", "-", "+1", "1e",
        "1e+", "1.e5", "tru", "nul", "truex", "[true false]", "NaN", "Infinity", "//c\n{}", "{\"a\":[{\"b\":[[],{}]}]}",
        std::string("[1,\0 2]", 7), std::string("\"a\0\"", 4)};
    for (const std::string& text : texts)
        EXPECT_EQ(ours(text), reference(text)) << '"' << text << '"';
}

TEST(JsonStream, ReadsMutatedMapsAsTheWritersLibraryReads)
{
    // A small map of each kind of value, then 4,000 copies with bytes changed, removed,
    // doubled or put in from JSON's own alphabet.
    const std::string map = "{\"height\":2,\"infinite\":false,\"layers\":[{\"data\":[1,2,3,4294967295],\"name\":\"gr\\u00e9s\","
                            "\"opacity\":1.0,\"type\":\"tilelayer\",\"width\":2,\"x\":-3}],\"tilesets\":[{\"firstgid\":1,"
                            "\"source\":\"t.tsj\"}],\"properties\":[{\"value\":1e3}],\"n\":null,\"text\":\"\xC3\xA9\"}";
    const std::string alphabet = "{}[]:,\"\\-+.eE0123456789 \n\tutrfaln\x80\xA0\xBF\xC0\xC3\xE0\xE2\xED\xF0\xF4\xFF";
    std::mt19937 random(2027);
    for (int round = 0; round < 4000; ++round) {
        std::string text = map;
        for (int change = 1 + int(random() % 3); change > 0; --change) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0: text[at] = alphabet[random() % alphabet.size()]; break;
            case 1: text.erase(at, 1 + random() % 4); break;
            case 2: text.insert(at, text.substr(at, 1 + random() % 6)); break;
            default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            }
            if (text.empty())
                text = "{";
        }
        ASSERT_EQ(ours(text), reference(text)) << '"' << text << '"';
    }
}

TEST(JsonStream, StopsAtTheEventThatAsksIt)
{
    struct StopAtSecondNumber : RecordedEvents {
        bool unsignedInteger(std::uint64_t value) override { return add('u', std::to_string(value)) && value != 2; }
    } events;
    EXPECT_EQ(streamJson("[1, 2, 3, x", events), JsonEnd::stopped);
    EXPECT_EQ(events.lines, "[\nu1\nu2\n");
}
