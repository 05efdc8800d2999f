/*
 * Checks the streaming JSON reader against nlohmann-json by comparing their event records, endings
 * included, so no expected events are written out for the two comparison tests. A fixed list
 * covers chosen edges of the grammar, and seeded mutations of a small map reach combinations that
 * nobody listed. The last test checks the early stop, which has no reference, against literal
 * records.
 */
#include "jsonevents.h"
#include "jsonstream.h"

#include <gtest/gtest.h>

#include <random>

using namespace interchange;

TEST(JsonStream, ReadsAsTheWritersLibraryReads)
{
    // The integers stand at and just past the 64-bit limits, such as 18446744073709551615 and the
    // number after it. The byte strings do the same for UTF-8: C0 80 is an overlong form, ED A0 80
    // a surrogate, F4 90 80 80 a code point past U+10FFFF. The last four texts pass their length,
    // since a NUL byte would otherwise end them early.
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
        std::string("[1,\0 2]", 7), std::string("8\0\0\0", 4), std::string("{}\0", 3), std::string("\"a\0\"", 4)};
    for (const std::string& text : texts)
        EXPECT_EQ(jsonEventsOf(text), referenceJsonEventsOf(text)) << '"' << text << '"';
}

TEST(JsonStream, ReadsMutatedMapsAsTheWritersLibraryReads)
{
    // A small map of each kind of value, then 4,000 copies with bytes changed, removed,
    // doubled or put in from JSON's own alphabet.
    const std::string map = "{\"height\":2,\"infinite\":false,\"layers\":[{\"data\":[1,2,3,4294967295],\"name\":\"gr\\u00e9s\","
                            "\"opacity\":1.0,\"type\":\"tilelayer\",\"width\":2,\"x\":-3}],\"tilesets\":[{\"firstgid\":1,"
                            "\"source\":\"t.tsj\"}],\"properties\":[{\"value\":1e3}],\"n\":null,\"text\":\"\xC3\xA9\"}";
    // The bytes from 80 up are pieces of UTF-8 sequences, so changes also break or form multi-byte
    // characters.
    const std::string alphabet = "{}[]:,\"\\-+.eE0123456789 \n\tutrfaln\x80\xA0\xBF\xC0\xC3\xE0\xE2\xED\xF0\xF4\xFF";
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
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
            // A further change takes random() % text.size(), which needs at least one byte.
            if (text.empty())
                text = "{";
        }
        ASSERT_EQ(jsonEventsOf(text), referenceJsonEventsOf(text)) << '"' << text << '"';
    }
}

// Opening brackets and keys count as events: in the array, "[" is the first and the number 2 the
// third.
TEST(JsonStream, StopsAtTheEventThatAsksIt)
{
    // What follows, malformed or not, is left unread.
    EXPECT_EQ(jsonEventsOf("[1, 2, 3, x", 3), "[\nu1\nu2\nstopped");
    EXPECT_EQ(jsonEventsOf("{\"a\": \"\xFF", 2), "{\nka\nstopped");
}
