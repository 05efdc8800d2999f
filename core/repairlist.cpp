/*
 * Turns each repair met while terrain text is read into a message placed by line and column. The
 * overrides word the message and pass it to add, which counts it and, while there is room, has
 * problemAtByte find its place. The bytes are held as a view, so they must outlive the list and be
 * the text the offsets were counted in.
 */
#include "repairlist.h"

#include "quotedtext.h"

#include <string>

namespace core {
namespace {

std::string cell(std::int64_t x, std::int64_t y)
{
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

FileProblem problemAtByte(std::string_view bytes, std::size_t offset, std::string message)
{
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, int(offset - lineStart) + 1, std::move(message)};
}

void TerrainRepairList::add(std::size_t offset, std::string message)
{
    // Each kept repair costs a scan from the first byte, so kept_ bounds that work; the count goes
    // on beyond it.
    if (repairs_.first.size() < kept_)
        repairs_.first.push_back(problemAtByte(bytes_, offset, std::move(message)));
    ++repairs_.count;
}

void TerrainRepairList::beyond16Bits(std::size_t offset, std::int64_t x, std::int64_t y, std::int32_t value)
{
    add(offset, std::to_string(value) + " does not fit 16 bits: " + cell(x, y) + " is left 0");
}

void TerrainRepairList::notANumber(std::size_t offset, std::int64_t x, std::int64_t y, std::string_view field, std::optional<std::int16_t> held)
{
    add(offset, quotedText(field) + " is no 32-bit number: " + cell(x, y) + " "
            + (held ? "takes the number before it, " + std::to_string(*held) : std::string("is left 0")));
}

void TerrainRepairList::textEnds(std::int64_t found, std::int64_t cells, std::optional<std::int16_t> held)
{
    add(bytes_.size(), "the file ends after " + std::to_string(found) + " of " + std::to_string(cells) + " cells: the "
            + std::to_string(cells - found) + " left " + (held ? "take the last number read, " + std::to_string(*held) : std::string("are 0")));
}

void TerrainRepairList::fieldsAfterLastCell(std::size_t offset, std::size_t count)
{
    add(offset, countOf(count, "field") + " after the last cell " + (count == 1 ? "is" : "are") + " dropped");
}

} // namespace core
