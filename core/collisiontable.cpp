/*
 * Writes collision marks as lines of fixed width and reads them back by position, so the two
 * functions must agree on the length of a line.
 */
#include "collisiontable.h"

#include "textrecords.h"

namespace core {

std::string formatCollisionTable(const std::vector<bool>& marks)
{
    RecordWriter writer;
    writer.reserve(7 + 3 * collisionTableEntries);
    writer.integer(collisionTableEntries);
    writer.endLine();
    for (std::size_t n = 0; n < std::size_t(collisionTableEntries); ++n) {
        writer.text(n < marks.size() && marks[n] ? "1" : "0");
        writer.endLine();
    }
    return writer.take();
}

std::vector<bool> collisionMarks(std::string_view bytes)
{
    // The count's line is 7 bytes, each entry's 3.
    std::vector<bool> marks(static_cast<std::size_t>(collisionTableEntries));
    // Nothing is measured here: the last byte read is 7 + 3 * 175 = 532, so the table must have
    // been accepted beforehand.
    for (std::size_t n = 0; n < marks.size(); ++n)
        marks[n] = bytes[7 + 3 * n] == '1';
    return marks;
}

} // namespace core
