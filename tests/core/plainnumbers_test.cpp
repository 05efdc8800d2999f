#include "plainnumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The numbers of `text` read one field at a time, or nothing when a field is no whole
// number of 32 bits.
std::optional<std::vector<std::int32_t>> fieldByField(const std::string& text)
{
    std::vector<std::int32_t> numbers;
    std::size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string::npos)
            return numbers;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", pos), text.size());
        const std::string field = text.substr(pos, end - pos);
        const std::size_t digitsFrom = field[0] == '-' || field[0] == '+' ? 1 : 0;
        const std::size_t digits = field.size() - digitsFrom;
        if (digits < 1 || digits > 11 || field.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
            return std::nullopt;
        const long long value = std::stoll(field);
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        numbers.push_back(std::int32_t(value));
        pos = end;
    }
}

std::optional<std::vector<std::int32_t>> inBlocks(const std::string& text)
{
    std::vector<std::int32_t> numbers;
    if (!core::readPlainNumbers(text, [&](std::int32_t value) { numbers.push_back(value); }))
        return std::nullopt;
    return numbers;
}

// Texts of every length around the sizes where the reading in blocks starts and stops,
// of fields drawn from those a terrain file has and from those it must refuse.
TEST(PlainNumbers, ReadAsFieldByField)
{
    const std::vector<std::string> fields = {"0", "7", "42", "175", "-1", "+3", "-32768", "40000", "12345678",
        "123456789", "2147483647", "-2147483648", "2147483648", "00000000005", "000000000005", "99999999999",
        "-", "+", "--5", "5-", "1+2", "x", "5,6", std::string(1, '\0'), "\xe9", "\x7f"};
    const std::vector<std::string> blanks = {" ", "  ", " \r\n ", "\t", "\n", "   "};
    std::mt19937 random(11);
    int plainTexts = 0;
    for (int round = 0; round < 40000; ++round) {
        const bool plain = round % 2 == 0;
        const std::size_t length = 60 + random() % 300;
        std::string text = random() % 3 ? "" : blanks[random() % blanks.size()];
        while (text.size() < length) {
            const std::size_t pick = random() % (plain ? 12 : fields.size());
            text += fields[random() % 4 ? pick % 4 : pick] + blanks[random() % blanks.size()];
        }
        if (random() % 4 == 0)
            text.pop_back();
        const auto expected = fieldByField(text);
        plainTexts += expected.has_value();
        ASSERT_EQ(inBlocks(text), expected) << '"' << text << '"';
    }
    EXPECT_GT(plainTexts, 10000) << "most texts hold numbers only";
}

} // namespace
