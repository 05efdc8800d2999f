// The text record reader on any bytes: reads of every kind, in an order drawn from the
// input's first byte. A failed read leaves its target alone, a text comes out as UTF-8
// that goes back to the same Windows-1252 bytes, and the integers read come back the
// same when written out and read again.
#include "codepage.h"
#include "property.h"
#include "textrecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t untouched32 = -123456789;
constexpr std::int16_t untouched16 = -12345;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::uint32_t order = data[0];
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    core::RecordReader reader(file);
    core::RecordWriter writer;
    std::vector<std::int32_t> numbers;

    // Every read short of the end moves on by a byte at least, so as many reads as there
    // are bytes reach the end.
    std::size_t reads = 0;
    for (std::size_t step = 0; reads <= file.size() && step < 8 * (file.size() + 1); ++step) {
        order = order * 1103515245u + 12345u;
        const std::uint32_t kind = (order >> 16) % 4;
        if (kind < 3)
            ++reads;
        switch (kind) {
        case 0: {
            std::int32_t value = untouched32;
            if (reader.integer(value)) {
                numbers.push_back(value);
                writer.integer(value);
            } else {
                require(value == untouched32, "a failed integer read leaves its target alone");
            }
            break;
        }
        case 1: {
            std::int16_t value = untouched16;
            if (reader.integer(value)) {
                numbers.push_back(value);
                writer.integer(value);
            } else {
                require(value == untouched16, "a failed 16-bit read leaves its target alone");
            }
            break;
        }
        case 2: {
            std::string text = "untouched";
            if (reader.text(text)) {
                require(isUtf8(text), "a text field comes out as UTF-8");
                const std::string bytes = core::toWindows1252(text);
                require(core::fromWindows1252(bytes) == text, "a text field goes back to its bytes");
            } else {
                require(text == "untouched", "a failed text read leaves its target alone");
            }
            break;
        }
        default:
            reader.atEnd();
            writer.nextZone();
            break;
        }
    }
    if (reads > file.size())
        require(reader.atEnd(), "every read moves on");

    writer.endLine();
    core::RecordReader again(writer.bytes());
    for (const std::int32_t expected : numbers) {
        std::int32_t value = untouched32;
        require(again.integer(value) && value == expected, "an integer written reads back the same");
    }
    require(again.atEnd(), "nothing follows the integers written");
    return 0;
}
