/*
 * Tries text-to-integer parsing at the 16-bit limits: outer spaces and one leading plus are
 * accepted, while a second sign, a fraction, an inner space or 32768 yields no value.
 */
#include "wholenumber.h"

#include <gtest/gtest.h>

TEST(WholeNumber, TakesOnlyWholeNumbersOfTheTargetsRange)
{
    struct Case {
        const char* text;
        std::optional<std::int16_t> value;
    };
    const Case cases[] = {
        {"37", 37}, {" 37 ", 37}, {"+5", 5}, {"-32768", -32768}, {"32767", 32767},
        {"32768", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"+-5", std::nullopt}, {"--5", std::nullopt},
        {"2.5", std::nullopt}, {"abc", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::wholeNumber<std::int16_t>(c.text), c.value) << '"' << c.text << '"';
}
